// The picture card: showing a record face down, the two-stage flip, and what interrupts it.
#include <memory>

#include "game/GameSceneFixture.h"
#include "game/PicData.h"
#include "game/PicListItem.h"

namespace {

// Drives one card built from the ui/piccard template through its flips by stepping the scene's
// virtual clock. Each test starts from the closed card that SetUp deals, and Show deals a new
// record over whatever the card is doing. SetBeSelecte changes the isOpen flag at once, while the
// face and the width follow over later frames, so the tests check flag and face separately.
constexpr double kFrame = 1.0 / 60;

class PicListItemTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        engine::Node* n = engine::Templates::Instantiate("ui/piccard", scene->Root());
        ASSERT_TRUE(n);
        card = n->GetComponent<PicListItem>();
        flipNode = n->Find("card");
        Show(7, "animal");
    }
    void Show(int index, const std::string& path) {
        auto pd = std::make_shared<PicData>();
        pd->index = index;
        pd->path = path;
        // std::any matches exact types only, so the record goes in as a shared_ptr<PicData>, just
        // as it is made here.
        card->OnDisplay(std::any(pd));
    }
    float Width() const { return flipNode->localScale().x; }
    bool FaceShown() const { return card->forward->activeSelf(); }

    struct FlipTimes {
        // Seconds from the start of the watch; -1 means the moment never came, which fails the
        // time checks.
        double faceSwitched = -1, narrowest = -1, widening = -1, whole = -1;
    };
    // Steps through one flip and notes when each of its moments happened, from now.
    FlipTimes Watch(bool opening) {
        FlipTimes t;
        const double start = engine::Time::time();
        float last = Width();
        // 60 frames are one second, well past the 0.42 s or so that a flip takes.
        for (int f = 0; f < 60; ++f) {
            scene->StepFrame();
            const double now = engine::Time::time() - start;
            if (t.faceSwitched < 0 && FaceShown() == opening) t.faceSwitched = now;
            if (t.narrowest < 0 && Width() <= 0.0f) t.narrowest = now;
            // Counted only once the width has reached zero, so the squeeze can't pass for the
            // widening.
            if (t.narrowest >= 0 && t.widening < 0 && Width() > last) t.widening = now;
            if (t.widening >= 0 && t.whole < 0 && Width() >= 1.0f) t.whole = now;
            last = Width();
        }
        return t;
    }

    PicListItem* card = nullptr;
    // The flip scales this child, while the shake turns the card's own node.
    engine::Node* flipNode = nullptr;
};

TEST_F(PicListItemTest, ARecordShowsFaceDownWithItsPicture) {
    EXPECT_FALSE(card->isOpen);
    EXPECT_FALSE(FaceShown());
    EXPECT_EQ(card->BeselectedTexture->sprite, "animal/7");
    EXPECT_FLOAT_EQ(card->BeselectedTexture->node()->localScale().x, 1.f);
    Show(3, "shape");
    EXPECT_EQ(card->BeselectedTexture->sprite, "shape/3");
    EXPECT_FLOAT_EQ(card->BeselectedTexture->node()->localScale().x, 0.8f);
    card->OnDisplay(std::any(42));  // not a card record: no picture
    EXPECT_FALSE(card->pd);
    EXPECT_FALSE(card->isOpen);
}

TEST_F(PicListItemTest, OpeningAndClosingSqueezeSwitchTheFaceAndWidenAgain) {
    for (bool opening : {true, false}) {
        SCOPED_TRACE(opening ? "opening" : "closing");
        card->SetBeSelecte(opening);
        EXPECT_EQ(card->isOpen, opening);  // at the start of the flip
        EXPECT_EQ(FaceShown(), !opening);  // the first half keeps the old face
        FlipTimes t = Watch(opening);
        EXPECT_NEAR(t.faceSwitched, 0.20, kFrame + 1e-6);
        EXPECT_NEAR(t.narrowest, 0.20, kFrame + 1e-6);
        // Growth shows only on a frame after the widening begins at 0.22 s, hence the extra frame:
        // 0.237 s, give or take 0.025 s.
        EXPECT_NEAR(t.widening, 0.22 + kFrame, 1.5 * kFrame);
        EXPECT_NEAR(t.whole, 0.42 + kFrame, 1.5 * kFrame);
        EXPECT_FLOAT_EQ(Width(), 1.f);
        EXPECT_EQ(FaceShown(), opening);
    }
}

TEST_F(PicListItemTest, AHiddenCardOnlyTakesTheFlag) {
    card->node()->SetActive(false);
    card->SetBeSelecte(true);
    EXPECT_TRUE(card->isOpen);
    EXPECT_FALSE(FaceShown());
    card->node()->SetActive(true);
    // Longer than a whole flip, so one left pending while the card was hidden would show by now.
    scene->StepSeconds(0.5);
    EXPECT_FALSE(FaceShown());
    EXPECT_FLOAT_EQ(Width(), 1.f);
}

TEST_F(PicListItemTest, MinusOneHidesTheFaceAtOnce) {
    card->SetBeSelecte(true);
    scene->StepSeconds(0.5);
    ASSERT_TRUE(FaceShown());
    card->SetBeSelecte(false, std::string("-1"));
    // No frame is stepped: an ordinary close would keep the face up for another 0.20 s.
    EXPECT_FALSE(FaceShown());
    EXPECT_FALSE(card->isOpen);
    scene->StepSeconds(0.5);
    EXPECT_FALSE(FaceShown());
}

TEST_F(PicListItemTest, ReDealingMidFlipOrMidShakeLeavesACleanClosedCard) {
    card->SetBeSelecte(true);
    scene->StepSeconds(0.1);  // half-squeezed
    Show(2, "food");
    // Outlasts the rest of the interrupted flip, whose face switch was due 0.1 s after the new
    // deal.
    scene->StepSeconds(0.6);
    EXPECT_FALSE(FaceShown());
    EXPECT_FALSE(card->isOpen);
    EXPECT_FLOAT_EQ(Width(), 1.f);

    card->SetBeSelecte(true);
    scene->StepSeconds(0.5);
    card->ShowAniError();
    scene->StepSeconds(0.2);
    Show(4, "food");
    scene->StepSeconds(1.0);
    EXPECT_FLOAT_EQ(card->node()->localEulerAngles().z, 0.f);
    EXPECT_FALSE(card->isOpen);
    EXPECT_FALSE(FaceShown());
}

TEST_F(PicListItemTest, TheShakeEndsByClosingTheCard) {
    card->SetBeSelecte(true);
    scene->StepSeconds(0.5);
    card->ShowAniError();
    scene->StepSeconds(0.45);
    EXPECT_TRUE(card->isOpen);
    // 0.60 s in all: the 0.50 s shake plus room for its steps to land on frames.
    scene->StepSeconds(0.15);
    EXPECT_FALSE(card->isOpen);
    // The flag drops as the closing flip starts; the face needs 0.20 s more to go.
    scene->StepSeconds(0.5);
    EXPECT_FALSE(FaceShown());
}

}  // namespace
