/*
 * Drives a Prefs store through real files in a temporary folder, checking typed values, change
 * tracking, saving by way of a temp file and recovery from damaged contents. A typical test loads
 * File(), sets values and saves, then loads the same path into a second store, so what it reads
 * must have come from disk. The captured log shows how many errors or warnings a step caused.
 * Damaged files go through a parameterised suite built on the same fixture.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/prefs/Prefs.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using engine::LogType;
using engine::Prefs;
using testsupport::LogCapture;
using testsupport::TempDir;

namespace {

// GoogleTest builds a new fixture object for each test, so tests share neither the folder object
// nor the log capture.
class PrefsTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return dir / "prefs.json"; }

    // Finds files that a load renamed because it could not accept them. An empty result shows that
    // nothing was treated as corrupt.
    std::vector<std::filesystem::path> SetAside() const {
        std::vector<std::filesystem::path> found;
        for (const auto& e : std::filesystem::directory_iterator(dir.Path())) {
            if (e.path().filename().string().starts_with("prefs.json.corrupt-")) found.push_back(e.path());
        }
        return found;
    }

    TempDir dir;
    LogCapture log;
};

TEST_F(PrefsTest, ValuesOfAllTypesSurviveSaveAndReopen) {
    {
        Prefs p;
        // The file does not exist yet, which counts as a successful load of an empty store.
        EXPECT_TRUE(p.Load(File()));
        EXPECT_FALSE(p.IsDirty());
        p.SetInt("coins", -42);
        p.SetInt("max", INT_MAX);
        p.SetInt("min", INT_MIN);
        p.SetFloat("volume", 0.3f);
        p.SetString("name", "Tinsu \xE7\x8C\xAB \"quoted\"\n");
        p.SetString("empty", "");
        EXPECT_TRUE(p.IsDirty());
        ASSERT_TRUE(p.Save());
        EXPECT_FALSE(p.IsDirty());
    }
    Prefs p;
    ASSERT_TRUE(p.Load(File()));
    EXPECT_EQ(p.GetInt("coins", 7), -42);
    EXPECT_EQ(p.GetInt("max"), INT_MAX);
    EXPECT_EQ(p.GetInt("min"), INT_MIN);
    EXPECT_EQ(p.GetFloat("volume"), 0.3f);  // bit-exact: floats are written with round-trip precision
    EXPECT_EQ(p.GetString("name"), "Tinsu \xE7\x8C\xAB \"quoted\"\n");
    EXPECT_TRUE(p.HasKey("empty"));
    // The default differs from the stored text, so this tells an empty value from an absent key.
    EXPECT_EQ(p.GetString("empty", "def"), "");
    EXPECT_FALSE(p.IsDirty());
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(PrefsTest, AbsentOrOtherTypedKeysReadAsDefault) {
    Prefs p;
    p.SetInt("i", 5);
    p.SetFloat("f", 2.5f);
    p.SetString("s", "7");
    EXPECT_EQ(p.GetInt("missing", 11), 11);
    EXPECT_EQ(p.GetFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(p.GetString("missing", "d"), "d");
    // Getters do not convert between types: 2.5 is not cut to 2 and "7" is not parsed as 7, so the
    // default -1 comes back.
    EXPECT_EQ(p.GetInt("f", -1), -1);
    EXPECT_EQ(p.GetInt("s", -1), -1);
    EXPECT_EQ(p.GetFloat("i", -1.f), -1.f);
    EXPECT_EQ(p.GetString("i", "d"), "d");
    // Re-setting with another type replaces the value and its type.
    p.SetString("i", "now text");
    EXPECT_EQ(p.GetInt("i", -1), -1);
    EXPECT_EQ(p.GetString("i"), "now text");
}

TEST_F(PrefsTest, DirtyOnlyWhenSomethingChanged) {
    Prefs p;
    p.Load(File());
    p.SetInt("a", 1);
    ASSERT_TRUE(p.Save());
    // Setting the value already held, or deleting a key that is not there, must leave the store
    // clean.
    p.SetInt("a", 1);
    p.DeleteKey("nothing");
    EXPECT_FALSE(p.IsDirty());
    p.SetInt("a", 2);
    EXPECT_TRUE(p.IsDirty());
}

TEST_F(PrefsTest, SavingWithNothingChangedLeavesTheFileAloneButRestoresAMissingOne) {
    Prefs p;
    p.Load(File());
    p.SetInt("a", 1);
    ASSERT_TRUE(p.Save());
    // The foreign text is a marker: had the next Save written anything, it would be gone.
    TempDir::Write(File(), "written by someone else");
    ASSERT_TRUE(p.Save());  // the app saves on every pause: an unchanged store costs no disk write
    EXPECT_EQ(TempDir::Read(File()), "written by someone else");
    // An unchanged store still writes when its file is gone, so being clean is not enough to skip
    // the write.
    std::filesystem::remove(File());
    ASSERT_TRUE(p.Save());
    Prefs again;
    again.Load(File());
    EXPECT_EQ(again.GetInt("a"), 1);
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAllArePersisted) {
    {
        Prefs p;
        p.Load(File());
        p.SetInt("a", 1);
        p.SetInt("b", 2);
        p.SetString("c", "x");
        p.DeleteKey("a");
        EXPECT_FALSE(p.HasKey("a"));
        ASSERT_TRUE(p.Save());
    }
    {
        Prefs p;
        p.Load(File());
        EXPECT_FALSE(p.HasKey("a"));
        EXPECT_EQ(p.GetInt("b"), 2);
        p.DeleteAll();
        EXPECT_FALSE(p.HasKey("b"));
        EXPECT_FALSE(p.HasKey("c"));
        EXPECT_TRUE(p.IsDirty());
        ASSERT_TRUE(p.Save());
    }
    Prefs p;
    p.Load(File());
    EXPECT_FALSE(p.HasKey("b"));
    EXPECT_FALSE(p.HasKey("c"));
}

TEST_F(PrefsTest, LeftoverTempFromInterruptedSaveNeverReplacesTheRealFile) {
    {
        Prefs p;
        p.Load(File());
        p.SetInt("stars", 3);
        ASSERT_TRUE(p.Save());
    }
    EXPECT_FALSE(std::filesystem::exists(Prefs::TempFileFor(File())));
    // A crash halfway through the next save: a complete-looking but newer temp file, and a torn one.
    for (const char* temp :
         {R"({"tinsu-prefs":1,"values":{"stars":{"i":99}}})", R"({"tinsu-prefs":1,"val)"}) {
        // The first text is valid and says 99, so reading 3 proves that Load takes the real file
        // and does not adopt the temp. Load also deletes the leftover without setting anything
        // aside.
        TempDir::Write(Prefs::TempFileFor(File()), temp);
        Prefs p;
        EXPECT_TRUE(p.Load(File()));
        EXPECT_EQ(p.GetInt("stars"), 3);
        EXPECT_FALSE(std::filesystem::exists(Prefs::TempFileFor(File())));
        EXPECT_TRUE(SetAside().empty());
    }
}

TEST_F(PrefsTest, FailedSaveKeepsThePreviousFileWholeAndStaysDirty) {
    Prefs p;
    p.Load(File());
    p.SetInt("stars", 3);
    ASSERT_TRUE(p.Save());
    const std::string before = TempDir::Read(File());

    // The temp file cannot be created (its name is taken by a directory): nothing may be half-written.
    std::filesystem::create_directory(Prefs::TempFileFor(File()));
    p.SetInt("stars", 4);
    EXPECT_FALSE(p.Save());
    // Staying dirty lets the later Save, once the temp name is free, write the 4 without another
    // SetInt.
    EXPECT_TRUE(p.IsDirty());
    EXPECT_EQ(TempDir::Read(File()), before);
    EXPECT_EQ(log.Count(LogType::Error, "save failed"), 1);

    std::filesystem::remove(Prefs::TempFileFor(File()));
    EXPECT_TRUE(p.Save());
    Prefs q;
    q.Load(File());
    EXPECT_EQ(q.GetInt("stars"), 4);
}

TEST_F(PrefsTest, SaveWithoutAFileFails) {
    Prefs p;
    p.SetInt("a", 1);
    EXPECT_FALSE(p.Save());
    EXPECT_TRUE(p.IsDirty());
    EXPECT_EQ(log.Count(LogType::Error, "before Open"), 1);
}

// The label in what becomes part of the test's name, so it must stay unique after its punctuation
// is replaced; text is written to the file as it stands.
struct BadFile {
    const char* what;
    std::string text;
};

class PrefsBadFileTest : public PrefsTest, public ::testing::WithParamInterface<BadFile> {};

// Load returns false yet leaves an empty, usable store that still knows its path, which is why the
// Save further down works without another Load.
TEST_P(PrefsBadFileTest, IsMovedAsideLoggedAndDefaultsUsed) {
    TempDir::Write(File(), GetParam().text);
    Prefs p;
    EXPECT_FALSE(p.Load(File()));
    EXPECT_FALSE(p.HasKey("stars"));
    EXPECT_EQ(p.GetInt("stars", 1), 1);
    EXPECT_FALSE(std::filesystem::exists(File()));
    auto aside = SetAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(TempDir::Read(aside[0]), GetParam().text);  // kept byte for byte for a later look
    EXPECT_EQ(log.Count(LogType::Error, File().string()), 1);

    // The game goes on and its next save makes a good file again.
    p.SetInt("stars", 2);
    ASSERT_TRUE(p.Save());
    Prefs q;
    EXPECT_TRUE(q.Load(File()));
    EXPECT_EQ(q.GetInt("stars"), 2);
}

// This text is 63 characters long, so the truncated case keeps the first 31 and stops inside the
// key "stars".
const std::string kGood = R"({"tinsu-prefs":1,"values":{"stars":{"i":3},"name":{"s":"abc"}}})";

// The oversized case is good JSON followed by spaces, kMaxFileBytes + 63 bytes in total. JSON
// allows trailing spaces, so its length is the one thing wrong with it.
INSTANTIATE_TEST_SUITE_P(
    Prefs, PrefsBadFileTest,
    ::testing::Values(BadFile{"garbage", "\x01\x02not json at all"},
                      BadFile{"truncated", kGood.substr(0, kGood.size() / 2)}, BadFile{"empty", ""},
                      BadFile{"other program's object", R"({"stars":3})"}, BadFile{"array", R"([1,2,3])"},
                      BadFile{"values not an object", R"({"tinsu-prefs":1,"values":3})"},
                      BadFile{"newer format", R"({"tinsu-prefs":2,"values":{}})"},
                      // Dumping this version in the error overflowed the stack.
                      BadFile{"version nested 50000 deep", R"({"tinsu-prefs":)" + std::string(50000, '[') +
                                                               std::string(50000, ']') + R"(,"values":{}})"},
                      BadFile{"version a long text",
                              R"({"tinsu-prefs":")" + std::string(100000, 'v') + R"(","values":{}})"},
                      BadFile{"larger than the limit", kGood + std::string(Prefs::kMaxFileBytes, ' ')}),
    [](const auto& info) {
        // GoogleTest allows letters, digits and underscores in these names: "other program's
        // object" becomes other_program_s_object. The cast is needed because isalnum is undefined
        // for negative char values other than EOF.
        std::string n = info.param.what;
        for (char& c : n) {
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        return n;
    });

TEST_F(PrefsTest, ABadVersionIsNamedByItsKindNotQuoted) {
    TempDir::Write(File(), R"({"tinsu-prefs":{"deep":[[[["secret"]]]]},"values":{}})");
    Prefs p;
    EXPECT_FALSE(p.Load(File()));
    EXPECT_EQ(log.Count(LogType::Error, "not a number (object)"), 1);
    EXPECT_EQ(log.Count(LogType::Error, "secret"), 0);
}

TEST_F(PrefsTest, OneDamagedEntryIsSkippedTheRestKept) {
    // Three entries are unusable: a text under "i", 99999999999, which is above INT_MAX
    // (2147483647), and an array where an object belongs. Each costs one warning, while Load still
    // succeeds and the file stays in place.
    TempDir::Write(
        File(), R"({"tinsu-prefs":1,"values":{"stars":{"i":3},"bad":{"i":"three"},"big":{"i":99999999999},)"
                R"("odd":[1],"vol":{"f":0.5}}})");
    Prefs p;
    EXPECT_TRUE(p.Load(File()));
    EXPECT_EQ(p.GetInt("stars"), 3);
    EXPECT_EQ(p.GetFloat("vol"), 0.5f);
    EXPECT_FALSE(p.HasKey("bad"));
    EXPECT_FALSE(p.HasKey("big"));
    EXPECT_FALSE(p.HasKey("odd"));
    EXPECT_EQ(log.Count(LogType::Warning, "skipping"), 3);
    EXPECT_TRUE(SetAside().empty());
}

TEST_F(PrefsTest, ValuesThatJsonCannotHoldDoNotBreakTheFile) {
    Prefs p;
    p.Load(File());
    p.SetFloat("vol", 0.5f);
    // NaN and infinity are dropped by the setter: vol keeps its earlier 0.5, and no key is made
    // for inf.
    p.SetFloat("vol", std::numeric_limits<float>::quiet_NaN());
    p.SetFloat("inf", std::numeric_limits<float>::infinity());
    EXPECT_EQ(p.GetFloat("vol"), 0.5f);
    EXPECT_FALSE(p.HasKey("inf"));
    p.SetString("broken", "ab\xFF\xFE");  // not UTF-8
    ASSERT_TRUE(p.Save());
    Prefs q;
    EXPECT_TRUE(q.Load(File()));
    EXPECT_EQ(q.GetFloat("vol"), 0.5f);
    // What replaces the two invalid bytes is left open; the valid start of the text must come
    // back.
    EXPECT_TRUE(q.GetString("broken").starts_with("ab"));
}

TEST_F(PrefsTest, InstanceIsOpenedByOpen) {
    {
        Prefs p;
        p.Load(File());
        p.SetString("lang", "ja");
        p.Save();
    }
    // Open loads into the store that Instance returns, so the text saved by the local store shows
    // up there.
    EXPECT_TRUE(Prefs::Open(File()));
    EXPECT_EQ(&Prefs::Instance(), &Prefs::Instance());
    EXPECT_EQ(Prefs::Instance().GetString("lang"), "ja");
    EXPECT_EQ(Prefs::Instance().File(), File());
    Prefs::Instance().Load({});  // leave the shared store detached from the temp dir
}

}  // namespace
