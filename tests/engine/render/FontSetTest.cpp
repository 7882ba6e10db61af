// Where the game's fonts are found: a copy in the resources first, then the file Debian's font package
// installs; and what start-up says when the main font is missing or damaged.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/render/FontSet.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;
using testsupport::TempDir;

namespace {

const fs::path kInstalledMain = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";

class FontSetLocateTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* d : {"packaged/fonts", "bundle/fonts", "sys/noto", "sys/wqy"})
            fs::create_directories(dir_ / d);
        Resources::SetPackagedRoot(dir_ / "packaged");
        Resources::SetBundleRoot(dir_ / "bundle");
        FontSet::SetSystemFontRoot(dir_ / "sys");
        Log::SetEcho(false);
    }
    void TearDown() override {
        Log::SetEcho(true);
        Resources::SetPackagedRoot({});
        Resources::SetBundleRoot({});
        FontSet::SetSystemFontRoot("/usr/share/fonts/truetype");
    }
    void Put(const std::string& file, const std::string& bytes = "font") {
        TempDir::Write(dir_ / file, bytes);
    }

    TempDir dir_;
};

TEST_F(FontSetLocateTest, ResourcesFirstThenTheFontPackagesPath) {
    Put("sys/noto/NotoSans-Bold.ttf");
    Put("sys/noto/NotoSansArabic-Bold.ttf");
    Put("packaged/fonts/arabic.ttf");
    Put("sys/wqy/wqy-microhei.ttc");
    Put("bundle/fonts/cjk.otf");
    Put("packaged/fonts/title.otf");
    Put("sys/noto/Title.ttf");
    struct Case {
        const char* name;
        std::optional<std::string> found;  // relative to the test folder
    };
    const Case cases[] = {
        {"fonts/main", "sys/noto/NotoSans-Bold.ttf"},   // no copy in the resources
        {"fonts/arabic", "packaged/fonts/arabic.ttf"},  // a copy in the resources wins
        {"fonts/cjk", "bundle/fonts/cjk.otf"},          // the bundle is a resource folder too
        {"fonts/title", "packaged/fonts/title.otf"},    // another font of the resources
        {"fonts/Title", std::nullopt},                  // only the game's three come from the system
        {"noto/NotoSans-Bold", std::nullopt},           // the system folder is not a resource folder
        {"../sys/noto/NotoSans-Bold", std::nullopt},
        {"fonts/none", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto file = FontSet::Locate(c.name);
        if (!c.found) {
            EXPECT_FALSE(file) << *file;
            continue;
        }
        ASSERT_TRUE(file);
        EXPECT_EQ(*file, dir_ / *c.found);
    }
    fs::remove(dir_ / "sys/wqy/wqy-microhei.ttc");
    fs::create_directories(dir_ / "sys/wqy/wqy-microhei.ttc");
    fs::remove(dir_ / "bundle/fonts/cjk.otf");
    EXPECT_FALSE(FontSet::Locate("fonts/cjk")) << "a folder in the font's place is no font";
}

TEST_F(FontSetLocateTest, MainFontMissingOrDamagedStopsWithAReasonAndTheInstalledOneOpens) {
    std::string why;
    EXPECT_FALSE(FontSet::MainFontOpens(why));
    EXPECT_NE(why.find("\"fonts/main\" is missing"), std::string::npos) << why;
    EXPECT_NE(why.find((dir_ / "sys/noto/NotoSans-Bold.ttf").string()), std::string::npos)
        << "says where it looked: " << why;

    if (!fs::exists(kInstalledMain)) GTEST_SKIP() << "fonts-noto-core is not installed";
    fs::copy_file(kInstalledMain, dir_ / "sys/noto/NotoSans-Bold.ttf");
    why.clear();
    EXPECT_TRUE(FontSet::MainFontOpens(why)) << why;
    FontSet fonts;
    EXPECT_TRUE(fonts.AddDefaults()) << "the main font alone is enough";
    EXPECT_EQ(fonts.Count(), 1);

    // A damaged copy in the resources is the one the game takes, and it says so.
    Put("packaged/fonts/main.ttf", "not a font");
    EXPECT_FALSE(FontSet::MainFontOpens(why));
    EXPECT_NE(why.find("is damaged"), std::string::npos) << why;
}

// Opened on a worker while SDL starts, the fonts and the start-up check come out as opened on the spot: the
// same files in the same order, the same errors, and a damaged main font still stops the game.
TEST_F(FontSetLocateTest, FontsOpenedAheadAreTheOnesOpenedOnTheSpot) {
    if (!fs::exists(kInstalledMain)) GTEST_SKIP() << "fonts-noto-core is not installed";
    fs::copy_file(kInstalledMain, dir_ / "sys/noto/NotoSans-Bold.ttf");
    fs::copy_file(kInstalledMain, dir_ / "packaged/fonts/cjk.ttf");
    struct Outcome {
        bool opens = false;
        std::string why;
        std::vector<fs::path> files;
        int errors = 0;
    };
    auto run = [](bool ahead) {
        Outcome o;
        testsupport::LogCapture log;
        if (ahead) FontSet::OpenDefaultsAhead();
        o.opens = FontSet::MainFontOpens(o.why);
        FontSet fonts;
        fonts.AddDefaults();
        for (int i = 0; i < fonts.Count(); ++i) o.files.push_back(fonts.File(i));
        o.errors = log.Count(LogType::Error);
        FontSet::DropAhead();
        return o;
    };
    for (bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged main font" : "main and CJK fonts");
        if (damaged) Put("packaged/fonts/main.ttf", "not a font");
        Outcome here = run(false), ahead = run(true);
        EXPECT_EQ(ahead.opens, !damaged);
        EXPECT_EQ(ahead.opens, here.opens);
        EXPECT_EQ(ahead.why.substr(0, ahead.why.find('(')), here.why.substr(0, here.why.find('(')));
        EXPECT_EQ(ahead.files, here.files);
        EXPECT_EQ(ahead.errors, here.errors);
        EXPECT_EQ(int(ahead.files.size()), damaged ? 1 : 2);
    }
    // Taken once: a second font list opens its own.
    FontSet::OpenDefaultsAhead();
    FontSet first, second;
    EXPECT_TRUE(first.AddDefaults());
    EXPECT_TRUE(second.AddDefaults());
    EXPECT_EQ(first.Count(), second.Count());
}

}  // namespace

namespace {

// Every open size that has shaped text keeps its own copy of the font's tables: the handle that tells a
// face's glyphs is its first size, and a face keeps at most two, however many sizes it is asked for.
TEST(FontSetSizes, TheGlyphProbeIsTheFirstSizeAndAFaceKeepsTwo) {
    if (!fs::exists(kInstalledMain)) GTEST_SKIP() << "fonts-noto-core is not installed";
    FontSet fonts;
    ASSERT_TRUE(fonts.Add(kInstalledMain));
    EXPECT_EQ(fonts.OpenSizes(0), 1u) << "the probe";
    ASSERT_NE(fonts.Sized(0, 16, false), nullptr);
    EXPECT_EQ(fonts.OpenSizes(0), 1u) << "the probe's own size opens nothing more";
    EXPECT_TRUE(fonts.Provides(0, U'A'));
    for (int px : {24, 31, 9, 48}) {
        ASSERT_NE(fonts.Sized(0, px, px % 2 == 0), nullptr) << px;
        EXPECT_EQ(fonts.OpenSizes(0), 2u) << px;
        EXPECT_TRUE(fonts.Provides(0, U'A')) << "the probe resized still tells its glyphs";
        EXPECT_FALSE(fonts.Provides(0, U'动'));
    }
}

}  // namespace
