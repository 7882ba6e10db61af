/*
 * Holds references to the controls of the gate and fills them by node path in DoInit. A derived
 * window calls that DoInit first and can then attach clicks and set texts. The paths have to match
 * the node tree of the template at UIPath, so a node renamed or moved there needs the same change
 * here.
 */
#pragma once
// ParentCenterEnterWindowAutoProduceCode: the child nodes of the parent gate, found by path when it is
// created. `lab_title` and `sp_input` keep what the template shows.
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/widgets/ZelClickComponent.h"
#include "ui/window/Window.h"

class ParentCenterEnterWindowAutoProduceCode : public Window {
public:
    static constexpr const char* UIPath = "UI/Window/parentcenterenterwindow";

protected:
    engine::Ref<ZelClickComponent> btn_Close;
    engine::Ref<ZelClickComponent> btn_1, btn_2, btn_3, btn_4, btn_5, btn_6, btn_7, btn_8, btn_9;
    engine::Ref<ZelClickComponent> btn_x;
    engine::Ref<ZelClickComponent> btn_0;
    engine::Ref<ZelClickComponent> btn_yes;
    engine::Ref<engine::Text> lab_question;
    engine::Ref<engine::Text> lab_title;
    engine::Ref<engine::Text> lab_answer;
    engine::Ref<engine::Image> sp_input;

    // The digit buttons by digit: btn_0 .. btn_9.
    ZelClickComponent* DigitButton(int digit) const {
        // The order of this array is the mapping: the index is the digit, so btn_0 must stay
        // first. A digit outside 0 to 9 gives null.
        const engine::Ref<ZelClickComponent>* all[] = {&btn_0, &btn_1, &btn_2, &btn_3, &btn_4,
                                                       &btn_5, &btn_6, &btn_7, &btn_8, &btn_9};
        return digit >= 0 && digit <= 9 ? all[digit]->Get() : nullptr;
    }

    void Reload();

    void DoInit() override {
        Bind(btn_Close, "btn_Close");
        engine::Ref<ZelClickComponent>* grid[] = {&btn_1, &btn_2, &btn_3, &btn_4, &btn_5,
                                                  &btn_6, &btn_7, &btn_8, &btn_9};
        // Index 0 binds btn_1 to "Sprite/Grid/btn_1", and so on up to 9. btn_0 lies outside the
        // grid and is bound on its own below.
        for (int i = 0; i < 9; ++i) Bind(*grid[i], "Sprite/Grid/btn_" + std::to_string(i + 1));
        Bind(btn_x, "Sprite/btn_x");
        Bind(btn_0, "Sprite/btn_0");
        Bind(btn_yes, "Sprite/btn_yes");
        Bind(lab_question, "Sprite/lab_question");
        Bind(lab_title, "Sprite/lab_title");
        Bind(lab_answer, "Sprite/sp_input/lab_answer");
        Bind(sp_input, "Sprite/sp_input");
    }
};
