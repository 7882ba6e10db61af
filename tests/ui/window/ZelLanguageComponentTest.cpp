// Labels and images that follow the language: filled when created, refreshed once per change, and quiet
// once destroyed.
#include <gtest/gtest.h>

#include "data/LanguageFixture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/window/ZelLanguageComponent.h"
#include "ui/window/ZelLanguageImage.h"

namespace {

// Builds labels and images from JSON and switches the language to see them refill themselves. The
// components fill their target when the tree is created, then listen for "OnLanguageChange" on the
// EventBroader, which SetLanguageType raises. The label test also counts listeners, to see that a
// destroyed label unsubscribes. The image test writes small template files and sets the static
// GetSpriteName hook, which turns a key into the name of the template to read.
class ZelLanguageComponentTest : public langtest::LanguageFixture {
protected:
    // A parse error is reported as a test failure with the parser's message, and the result is
    // then nullptr.
    engine::Node* Build(const std::string& json) {
        std::string error;
        auto tree = engine::Templates::Parse(json, "inline", &error);
        EXPECT_TRUE(tree) << error;
        return tree ? engine::Templates::Instantiate(*tree, nullptr) : nullptr;
    }
    static std::string TextOf(engine::Node* n) { return n->GetComponent<engine::Text>()->text; }

    engine::Scene scene;
};

TEST_F(ZelLanguageComponentTest, LabelsShowTheirKeyAndFollowEveryChange) {
    // The "aimed" node has no Text of its own: its txt path "/other" points at the sibling, so
    // "other" shows the text for 否 without having a language component.
    engine::Node* root = Build(R"({ "name": "box", "children": [
        { "name": "yes", "components": [ { "type": "Text", "text": "?" }, { "type": "ZelLanguageComponent", "key": "是" } ] },
        { "name": "no", "components": [ { "type": "Text" }, { "type": "ZelLanguageComponent", "key": "否" } ] },
        { "name": "other", "components": [ { "type": "Text" } ] },
        { "name": "aimed", "components": [ { "type": "ZelLanguageComponent", "key": "否", "txt": "/other" } ] } ] })");
    engine::Node* yes = root->FindChild("yes");
    engine::Node* no = root->FindChild("no");
    engine::Node* other = root->FindChild("other");
    EXPECT_EQ(TextOf(yes), "是en");
    EXPECT_EQ(TextOf(no), "否en");
    EXPECT_EQ(TextOf(other), "否en");

    int refreshes = 0;
    // Added after the tree is built, so the count covers changes and not the first fill.
    EventBroader::inst().AddEvent("OnLanguageChange",
                                  EventListener(this, 1, [&](const auto&) { ++refreshes; }));
    lm().SetLanguageType(LanguageType::KOR);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(TextOf(yes), "是KOR");
    EXPECT_EQ(TextOf(no), "否KOR");
    EXPECT_EQ(TextOf(other), "否KOR");

    // A destroyed label leaves the bus; the others keep following.
    const size_t before = EventBroader::inst().ListenerCount("OnLanguageChange");
    engine::Node::Destroy(yes);
    // Ending the frame completes the destruction, so the listener count is read after it.
    scene.EndFrame();
    EXPECT_EQ(EventBroader::inst().ListenerCount("OnLanguageChange"), before - 1);
    lm().SetLanguageType(LanguageType::HANT);
    EXPECT_EQ(TextOf(no), "否HANT");
}

TEST_F(ZelLanguageComponentTest, ImagesTakeThePictureAndSizeOfTheirLanguagesTemplate) {
    testsupport::TempDir::Write(
        packaged / "logo_en.json",
        R"({ "name": "logo_en", "components": [ { "type": "SpriteRenderer", "sprite": "ui/logo_en", "size": [300, 120] } ] })");
    testsupport::TempDir::Write(
        packaged / "logo_ja.json",
        R"({ "name": "logo_ja", "components": [ { "type": "SpriteRenderer", "sprite": "ui/logo_ja", "size": [200, 200] } ] })");
    // The key "logo" becomes "logo_ja" for JPN and "logo_en" otherwise, matching the two template
    // files written above.
    ZelLanguageImage::GetSpriteName = [](std::string_view key) {
        return std::string(key) +
               (LanguageManager::inst().languageType() == LanguageType::JPN ? "_ja" : "_en");
    };
    engine::Node* n = Build(R"({ "name": "logo", "rect": { "size": [10, 10] },
        "components": [ { "type": "Image", "sprite": "ui/old" }, { "type": "ZelLanguageImage", "key": "logo" } ] })");
    auto* img = n->GetComponent<engine::Image>();
    EXPECT_EQ(img->sprite, "ui/logo_en");
    // The node was built at 10 by 10, so both the picture and the size come from the template's
    // SpriteRenderer.
    EXPECT_EQ(n->rect().sizeDelta, (engine::Vec2{300, 120}));
    lm().SetLanguageType(LanguageType::JPN);
    EXPECT_EQ(img->sprite, "ui/logo_ja");
    EXPECT_EQ(n->rect().sizeDelta, (engine::Vec2{200, 200}));

    // No template for the language: the image stays as it is.
    ZelLanguageImage::GetSpriteName = [](std::string_view) { return std::string("nothing/here"); };
    // The language goes from JPN to EN, a real change, so the image does refresh but finds no
    // template under the returned name.
    lm().SetLanguageType(LanguageType::EN);
    EXPECT_EQ(img->sprite, "ui/logo_ja");
    // The hook is static and would otherwise stay set for later tests.
    ZelLanguageImage::GetSpriteName = nullptr;
}

}  // namespace
