/*
 * Builds two buttons in code when the component awakes and connects them to the text share and the
 * screenshot share. Both end in ShareHelper::Share with the same test message; the screenshot path
 * first saves a picture and then waits one frame in a routine.
 */
#include "promo/TestShare.h"

#include "engine/app/App.h"
#include "engine/device/ScreenCapture.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "promo/ShareHelper.h"

namespace {

const bool kRegistered = engine::RegisterComponent<TestShare>("TestShare", [](auto&) {});

void AddButton(engine::Node& parent, const char* name, float y, int letters, std::function<void()> onClick) {
    engine::Node* button = parent.CreateChild(name);
    engine::RectTransform& r = button->rect();
    // Both anchors lie on the parent's top edge and span its width, so sizeDelta adds nothing to
    // the width and sets the height to 120.
    r.anchorMin = {0, 1};
    r.anchorMax = {1, 1};
    r.sizeDelta = {0, 120};
    button->SetLocalPosition({0, y, 0});
    button->AddComponent<engine::Image>()->color = engine::Color{1, 1, 1, 1};
    button->AddComponent<engine::Button>()->OnClick.Add(std::move(onClick));
    engine::Node* label = button->CreateChild("label");
    // Anchors at opposite corners with a zero sizeDelta make the label fill the button.
    label->rect().anchorMin = {0, 0};
    label->rect().anchorMax = {1, 1};
    label->rect().sizeDelta = {0, 0};
    auto* text = label->AddComponent<engine::Text>();
    // The caption is just a run of 'x' characters, 38 for the first button and 40 for the second.
    text->text = std::string(static_cast<size_t>(letters), 'x');
    text->alignment = engine::TextAnchor::MiddleCenter;
}

}  // namespace

void TestShare::Awake() {
    AddButton(*node(), "share", -60, 38, [this] { ShareText(); });
    // The centres are 130 apart and the buttons 120 high, which leaves a gap of 10.
    AddButton(*node(), "shareScreenshot", -190, 40, [this] { ShareScreenshot(); });
}

void TestShare::ShareText() {
    engine::Log::Info("xxxxxxx");
    ShareHelper::Share(kTitle, kContent, kLink, "");
}

void TestShare::ShareScreenshot() {
    const std::filesystem::path folder = engine::App::DataFolder();
    engine::Log::Info(folder.string());
    const std::filesystem::path file = folder / "test.png";
    if (!engine::ScreenCapture::Current().Capture(file)) engine::Log::Error("TestShare: no screenshot saved");
    StartRoutine(ShareNextFrame(folder.string() + "/test.png"));
}

// The path is taken by value because the routine resumes a frame later, when the caller's
// temporary string is gone.
engine::Routine TestShare::ShareNextFrame(std::string imagePath) {
    co_await engine::Wait::NextFrame();
    ShareHelper::Share(kTitle, kContent, kLink, imagePath);
}
