#pragma once
// MoreGameWindow: the full-screen list of the publisher's other apps, one house-ad tile per catalogue
// record meant for the main page. It reads the catalogue on every show, so apps that arrive after the
// first show appear on the next; with none it shows "noApps". Close button and Back key hide it.
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "promo/MoreWindowAutoProduce.h"

class MoreGameWindow : public MoreWindowAutoProduce {
public:
    static MoreGameWindow* inst() { return Window::Produce(_inst, UIPath); }
    static constexpr const char* UIPath = "morewindow";

    engine::Ref<engine::Node> noApps;

    void DoPauseKey() override;

protected:
    void ReLoad() override;
    void DoInit() override;
    void DoShow() override;

private:
    static inline engine::Ref<MoreGameWindow> _inst;
};
