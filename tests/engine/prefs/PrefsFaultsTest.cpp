// Preferences against what the machine puts in their way: files that are not files, files the game may
// not read, links planted beside them, and a game killed right after a change.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "engine/prefs/Prefs.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using engine::LogType;
using engine::Prefs;
using testsupport::LogCapture;
using testsupport::TempDir;

namespace {

class PrefsFaultsTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return dir / "prefs.json"; }
    int SetAsideCount() const {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
            n += e.path().filename().string().starts_with("prefs.json.corrupt-");
        return n;
    }

    TempDir dir;
    LogCapture log;
};

// A FIFO used to hang the start (blocking open, then an endless read); a link to an endless device read
// until the memory ran out. Neither is a file of ours: set aside at once.
TEST_F(PrefsFaultsTest, AFifoOrALinkToADeviceIsSetAsideWithoutWaitingOrReading) {
    for (int kind = 0; kind < 2; ++kind) {
        if (kind == 0)
            ASSERT_EQ(::mkfifo(File().c_str(), 0644), 0);
        else
            std::filesystem::create_symlink("/dev/zero", File());
        auto start = std::chrono::steady_clock::now();
        Prefs p;
        EXPECT_FALSE(p.Load(File()));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_EQ(log.Count(LogType::Error, "not a regular file"), kind + 1);
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(File())));
        p.SetInt("stars", 1);
        EXPECT_TRUE(p.Save());  // a real file now
        std::filesystem::remove(File());
    }
    EXPECT_EQ(SetAsideCount(), 2);
}

// A file the game may not read is not damaged: the child's settings stay as they are, and nothing is
// written over them that run. (Root reads everything, so the check runs as "nobody" in a child process.)
TEST_F(PrefsFaultsTest, AFileThatMayNotBeReadIsKeptAndNotSavedOver) {
    const std::string text = R"({"tinsu-prefs":1,"values":{"sound":{"i":0}}})";
    TempDir::Write(File(), text);
    ASSERT_EQ(::chmod(File().c_str(), 0), 0);
    ::chmod(dir.Path().c_str(), 0777);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
        Prefs p;
        int code = 0;
        if (p.Load(File())) code |= 1;  // must say the file was not read
        if (!p.IsReadOnly()) code |= 2;
        p.SetInt("sound", 1);
        if (p.Save()) code |= 4;          // and save nothing
        if (p.SaveIfDue(100)) code |= 8;  // not even a moment after the change
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ::chmod(File().c_str(), 0644);
    EXPECT_EQ(TempDir::Read(File()), text);
    EXPECT_EQ(SetAsideCount(), 0);
}

// A dangling link at the temporary's name survived the clean-up, and the next save wrote where it pointed.
TEST_F(PrefsFaultsTest, ALinkAtTheTemporaryNameIsRemovedNotFollowed) {
    const auto outside = dir / "outside.txt";
    std::filesystem::create_symlink(outside, Prefs::TempFileFor(File()));
    Prefs p;
    EXPECT_TRUE(p.Load(File()));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(Prefs::TempFileFor(File()))));
    std::filesystem::create_symlink(outside, Prefs::TempFileFor(File()));  // planted again after the load
    p.SetInt("stars", 2);
    ASSERT_TRUE(p.Save());
    EXPECT_FALSE(std::filesystem::exists(outside));
    Prefs q;
    q.Load(File());
    EXPECT_EQ(q.GetInt("stars"), 2);
}

// A toggle made just before the game is killed used to be lost: only pauses and quits saved.
TEST_F(PrefsFaultsTest, AChangeIsWrittenShortlyAfterItSettles) {
    Prefs p;
    p.Load(File());
    p.SetInt("sound", 0);
    EXPECT_FALSE(p.SaveIfDue(10.0));  // the change is seen
    EXPECT_FALSE(p.SaveIfDue(10.0 + Prefs::kSaveDelay / 2));
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_TRUE(p.SaveIfDue(10.0 + Prefs::kSaveDelay));
    EXPECT_FALSE(p.IsDirty());
    EXPECT_FALSE(p.SaveIfDue(20.0));  // nothing new: no write

    // A change every tenth of a second never settles, yet is written within kMaxSaveDelay.
    double t = 30.0;
    int writes = 0;
    for (int i = 0; i < 30; ++i, t += 0.1) {
        p.SetInt("taps", i);
        writes += p.SaveIfDue(t);
    }
    EXPECT_EQ(writes, 1);
    Prefs q;
    q.Load(File());
    EXPECT_GE(q.GetInt("taps", -1), 15);
}

// A full or read-only disk: tried again now and then (not every frame) and said once, not at every try.
TEST_F(PrefsFaultsTest, AFailingDiskIsTriedAgainLaterAndSaidOnce) {
    Prefs p;
    p.Load(File());
    std::filesystem::create_directory(Prefs::TempFileFor(File()));  // the temporary cannot be made
    p.SetInt("sound", 0);
    p.SaveIfDue(0);
    const double first = Prefs::kSaveDelay, second = first + Prefs::kRetryDelay;
    EXPECT_FALSE(p.SaveIfDue(first));  // tried, failed
    for (int frame = 1; frame < 290; ++frame) EXPECT_FALSE(p.SaveIfDue(first + frame / 60.0));  // waits
    EXPECT_FALSE(p.SaveIfDue(second));  // tried again, failed again
    EXPECT_EQ(log.Count(LogType::Error, "save failed"), 1);
    std::filesystem::remove(Prefs::TempFileFor(File()));
    const double failedAt = second;
    EXPECT_FALSE(p.SaveIfDue(failedAt + 1));  // not yet tried again
    EXPECT_TRUE(p.SaveIfDue(failedAt + Prefs::kRetryDelay));
}

}  // namespace
