#pragma once
// MoreWindowAutoProduce: the child nodes of the more-games window, found by path when it is created.
#include "engine/scene/Ref.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/ZelClickComponent.h"
#include "ui/window/Window.h"

class MoreWindowAutoProduce : public Window {
protected:
    engine::Ref<ZelClickComponent> btnClose;
    engine::Ref<ListView> sv;

    void DoInit() override {
        Bind(btnClose, "top/btnCloseR");
        Bind(sv, "sv");
    }
};
