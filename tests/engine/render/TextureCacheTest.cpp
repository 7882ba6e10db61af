#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/assets/Resources.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/TextureCache.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// A 64 x 32 picture: wider than tall, to show that rasters keep their aspect.
const char* kWideSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32" viewBox="0 0 64 32">)"
    R"(<rect width="64" height="32" fill="#f00"/></svg>)";

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Resources::PackagedRoot();
        Resources::SetPackagedRoot(dir_.Path());
        std::filesystem::create_directories(dir_ / "ui");
        testsupport::TempDir::Write(dir_ / "ui/wide.svg", kWideSvg);
        testsupport::TempDir::Write(dir_ / "ui/broken.png", "not a png at all");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 255, 0, 255));
        IMG_SavePNG(s, (dir_ / "ui/green.png").string().c_str());
        SDL_FreeSurface(s);
    }
    void TearDown() override { Resources::SetPackagedRoot(saved_); }

    testsupport::TempDir dir_;
    std::filesystem::path saved_;
    RecordingRenderer renderer_;
    TextureCache cache_{renderer_};
};

TEST_F(TextureCacheTest, MissingOrBrokenPictureGivesNoneAndOneErrorPerPath) {
    testsupport::LogCapture log;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cache_.Get("ui/nothing", 100), nullptr);
        EXPECT_EQ(cache_.Get("ui/broken", 100), nullptr);
    }
    EXPECT_EQ(log.Count(LogType::Error, "ui/nothing"), 1);
    EXPECT_EQ(log.Count(LogType::Error, "broken"), 1);
    EXPECT_EQ(log.Count(LogType::Error), 2);
}

TEST_F(TextureCacheTest, BitmapDecodesOnceWhateverTheDrawnSize) {
    TexturePtr a = cache_.Get("ui/green", 50);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Width(), 20);
    EXPECT_EQ(a->Height(), 10);
    EXPECT_EQ(cache_.Get("ui/green", 1000), a);
    EXPECT_EQ(cache_.DecodeCount(), 1);
}

TEST_F(TextureCacheTest, SvgRastersGrowByStepsAndKeepAspect) {
    TexturePtr t = cache_.Get("ui/wide", 200);  // step 256
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Width(), 256);
    EXPECT_EQ(t->Height(), 128);
    int decodes = cache_.DecodeCount();

    // Smaller, or within the same step: the cached raster serves, nothing is drawn again.
    EXPECT_EQ(cache_.Get("ui/wide", 40), t);
    EXPECT_EQ(cache_.Get("ui/wide", 255), t);
    EXPECT_EQ(cache_.Get("ui/wide"), t);
    EXPECT_EQ(cache_.DecodeCount(), decodes);

    TexturePtr big = cache_.Get("ui/wide", 700);  // step 768
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->Width(), 768);
    EXPECT_EQ(big->Height(), 384);
    EXPECT_EQ(cache_.DecodeCount(), decodes + 1);
    EXPECT_EQ(t->Width(), 256) << "a texture already handed out stays valid";
}

TEST_F(TextureCacheTest, ExactRastersFitTheAskedSizeAndAreKeptPerSize) {
    TexturePtr t = cache_.GetExact("ui/wide", 90, 90);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Width(), 90);
    EXPECT_EQ(t->Height(), 45) << "the picture's aspect inside the box";
    int decodes = cache_.DecodeCount();
    EXPECT_EQ(cache_.GetExact("ui/wide", 90, 90), t);
    EXPECT_EQ(cache_.DecodeCount(), decodes);
    EXPECT_EQ(cache_.GetExact("ui/wide", 91, 90)->Width(), 91);
    // A bitmap is what it is; a missing picture is none, as from Get.
    EXPECT_EQ(cache_.GetExact("ui/green", 90, 90)->Width(), 20);
    testsupport::LogCapture log;
    EXPECT_EQ(cache_.GetExact("ui/nothing", 90, 90), nullptr);
}

TEST_F(TextureCacheTest, SvgsAreRasterisedOnlyAtTheSizesAskedFor) {
    EXPECT_NE(cache_.GetExact("ui/wide", 90, 90), nullptr);
    EXPECT_EQ(cache_.DecodeCount(), 1) << "no raster at some other size on the way";
    EXPECT_EQ(cache_.RasterCount(), 1u);
    EXPECT_EQ(cache_.FindExact("ui/wide", 91, 90), nullptr) << "finding never rasterises";
    EXPECT_EQ(cache_.DecodeCount(), 1);
}

TEST_F(TextureCacheTest, RastersNoOneShowsGoAfterAWhileAndComeBackWhenAsked) {
    TexturePtr held = cache_.GetExact("ui/wide", 90, 90);  // a widget keeps what it shows
    ASSERT_NE(cache_.Get("ui/wide", 200), nullptr);        // this one no one keeps
    EXPECT_EQ(cache_.RasterCount(), 2u);
    auto frames = [this](int n, const std::function<void()>& each) {
        for (int i = 0; i < n; ++i) {
            if (each) each();
            cache_.EndFrame();
        }
    };
    frames(TextureCache::kKeepFrames / 2, nullptr);
    EXPECT_EQ(cache_.RasterCount(), 2u) << "not yet";
    frames(TextureCache::kKeepFrames, nullptr);
    EXPECT_EQ(cache_.RasterCount(), 1u) << "the one held stays";
    EXPECT_EQ(cache_.FindExact("ui/wide", 90, 90), held);

    // Asked for every frame, held or not, it stays; let go and not asked for, it goes.
    held.reset();
    frames(2 * TextureCache::kKeepFrames, [this] { cache_.FindExact("ui/wide", 90, 90); });
    EXPECT_EQ(cache_.RasterCount(), 1u);
    frames(2 * TextureCache::kKeepFrames, nullptr);
    EXPECT_EQ(cache_.RasterCount(), 0u);

    int decodes = cache_.DecodeCount();
    TexturePtr again = cache_.Get("ui/wide", 200);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Width(), 256);
    EXPECT_EQ(cache_.DecodeCount(), decodes + 1) << "drawn again from the file kept";
    EXPECT_NE(cache_.Get("ui/green"), nullptr) << "bitmaps are decoded once and kept";
}

// A card's face: shown, closed long enough for its raster to go, and turned again. From then on its small
// rasters stay for the longer keep; a large one, and a picture that never came back, go as before.
TEST_F(TextureCacheTest, ASmallRasterAskedForAgainAfterItWentIsKeptLonger) {
    testsupport::TempDir::Write(dir_ / "ui/large.svg", kWideSvg);
    auto idle = [this](int n) {
        for (int i = 0; i < n; ++i) cache_.EndFrame();
    };
    const int past = TextureCache::kKeepFrames + 30;
    // 90 x 45 texels (16 KB), and 400 x 200 (320 KB).
    const struct {
        const char* path;
        int side;
        bool kept;
    } pictures[] = {{"ui/wide", 90, true}, {"ui/large", 400, false}};
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.path);
        ASSERT_NE(cache_.GetExact(p.path, p.side, p.side), nullptr);
        idle(past);
        EXPECT_EQ(cache_.FindExact(p.path, p.side, p.side), nullptr) << "never came back: it goes as before";
        int decodes = cache_.DecodeCount();
        ASSERT_NE(cache_.GetExact(p.path, p.side, p.side), nullptr);
        EXPECT_EQ(cache_.DecodeCount(), decodes + 1);
        idle(past);
        EXPECT_EQ(cache_.FindExact(p.path, p.side, p.side) != nullptr, p.kept) << "back again";
    }
    idle(TextureCache::kReturnKeepFrames);
    EXPECT_EQ(cache_.FindExact("ui/wide", 90, 90), nullptr) << "the small one goes after the longer keep";
}

TEST_F(TextureCacheTest, ASteppedRasterGoesOnceThePictureSettlesAtAnExactSize) {
    auto frames = [this](int n, const std::function<void()>& each) {
        for (int i = 0; i < n; ++i) {
            each();
            cache_.EndFrame();
        }
    };
    // Resized or moving, a picture draws from the stepped raster; then it holds still at its size.
    TexturePtr moving = cache_.Get("ui/wide", 1900);
    TexturePtr still = cache_.GetExact("ui/wide", 1920, 1080);
    EXPECT_EQ(cache_.RasterCount(), 2u) << "the stepped one is still on screen";
    moving.reset();
    frames(2 * TextureCache::kKeepFrames, [this] { cache_.GetExact("ui/wide", 1920, 1080); });
    EXPECT_EQ(cache_.RasterCount(), 1u)
        << "the exact raster, drawn every frame, does not keep the stepped one";

    // Held by no one, the stepped raster goes as the exact one comes.
    ASSERT_NE(cache_.Get("ui/wide", 100), nullptr);
    ASSERT_NE(cache_.GetExact("ui/wide", 120, 60), nullptr);
    EXPECT_EQ(cache_.RasterCount(), 2u) << "the two exact rasters";
    // A window resized through many sizes keeps the last one only, without waiting for them to age.
    still.reset();
    TexturePtr last = cache_.GetExact("ui/wide", 130, 65);
    EXPECT_EQ(cache_.RasterCount(), 1u);
    EXPECT_EQ(cache_.FindExact("ui/wide", 130, 65), last);
}

// A slot finds what a lookup by path finds, and never what it found for another path, before a clear or
// in another cache (one made where this one was must not take its slots for its own).
TEST_F(TextureCacheTest, ASlotGivesWhatTheLookupByPathGives) {
    TextureCache::Slot slot;
    const TexturePtr wide = cache_.Get(slot, "ui/wide", 200);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(cache_.Get(slot, "ui/wide", 200), wide);
    EXPECT_EQ(cache_.Get(slot, "ui/green", 200), cache_.Get("ui/green")) << "another path";
    const TexturePtr exact = cache_.GetExact(slot, "ui/wide", 90, 90);
    EXPECT_EQ(exact, cache_.FindExact("ui/wide", 90, 90));
    EXPECT_EQ(cache_.FindExact(slot, "ui/wide", 91, 90), nullptr) << "finding never rasterises";
    testsupport::LogCapture log;
    EXPECT_EQ(cache_.Get(slot, "ui/nothing"), nullptr);

    const uint64_t version = cache_.Version();
    cache_.Clear();
    EXPECT_NE(cache_.Version(), version);
    EXPECT_EQ(cache_.FindExact(slot, "ui/wide", 90, 90), nullptr) << "cleared: nothing cached";
    const TexturePtr again = cache_.Get(slot, "ui/wide", 200);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, wide) << "loaded again, not the old entry";

    auto other = std::make_unique<TextureCache>(renderer_);
    EXPECT_FALSE(other->Holds(slot, "ui/wide"));
    EXPECT_EQ(other->FindExact(slot, "ui/wide", 90, 90), nullptr);
    EXPECT_NE(other->Get(slot, "ui/wide", 200), again);
}

TEST_F(TextureCacheTest, SizeSteps) {
    const std::pair<float, int> cases[] = {{0, 32},    {32, 32},     {33, 48},
                                           {100, 128}, {1025, 1536}, {9000, 2048}};
    for (auto [extent, step] : cases) EXPECT_EQ(TextureCache::SizeStep(extent), step) << extent;
}

TEST_F(TextureCacheTest, PictureFromDownloadedBytes) {
    testsupport::LogCapture log;
    std::string png = testsupport::TempDir::Read(dir_ / "ui/green.png");
    TexturePtr t = cache_.FromBytes(png, "icon 7");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Width(), 20);

    EXPECT_EQ(cache_.FromBytes("<html>404</html>", "icon 8"), nullptr);
    EXPECT_EQ(cache_.FromBytes("", "icon 9"), nullptr);
    EXPECT_EQ(log.Count(LogType::Error, "icon 8"), 1);
    EXPECT_EQ(log.Count(LogType::Error, "icon 9"), 1);
}

}  // namespace
