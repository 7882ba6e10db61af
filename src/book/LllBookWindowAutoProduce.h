#pragma once
// LllBookWindowAutoProduce: the child nodes of the picture book, found by path when it is created.
#include "engine/scene/Ref.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/ZelClickComponent.h"
#include "ui/window/Window.h"
#include "ui/window/ZelTab.h"

class LllBookWindowAutoProduce : public Window {
protected:
    engine::Ref<ZelClickComponent> btnHome;
    engine::Ref<ZelTab> Tab;
    engine::Ref<ListView> listView;

    void DoInit() override {
        Bind(btnHome, "top/btnHome");
        Bind(Tab, "Tab");
        Bind(listView, "listView");
    }
};
