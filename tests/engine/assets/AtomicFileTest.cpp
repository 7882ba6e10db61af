// The one writer of every file the game makes: whatever stands at the target or at the temporary's name,
// it writes only a regular file of its own, or refuses and leaves everything as it was.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "engine/assets/AtomicFile.h"
#include "engine/render/PngFile.h"
#include "support/TempDir.h"

using engine::AtomicFile;
using testsupport::TempDir;

namespace {

namespace fs = std::filesystem;

bool Gone(const fs::path& p) {
    return !fs::exists(fs::symlink_status(p));
}

TEST(AtomicFileTest, WritesAndReplacesARegularFile) {
    TempDir dir;
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(dir / "a.json", "one", error)) << error;
    ASSERT_TRUE(AtomicFile::Write(dir / "a.json", "two", error)) << error;
    EXPECT_EQ(TempDir::Read(dir / "a.json"), "two");
    EXPECT_TRUE(Gone(dir / "a.json.tmp"));
}

// A dump onto a FIFO or a device replaced it with a regular file (as root, a system device).
TEST(AtomicFileTest, RefusesTargetsThatAreNotRegularFiles) {
    TempDir dir;
    const fs::path fifo = dir / "fifo", folder = dir / "folder", link = dir / "link", victim = dir / "victim";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    fs::create_directory(folder);
    TempDir::Write(victim, "keep");
    fs::create_symlink(victim, link);
    for (const fs::path& target : {fifo, folder, link}) {
        std::string error;
        EXPECT_FALSE(AtomicFile::Write(target, "new", error)) << target;
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
        EXPECT_TRUE(Gone(target.string() + ".tmp"));
    }
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(folder)));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(TempDir::Read(victim), "keep");
    // A device: a node of our own in the temporary folder (never a real one of the machine, which a
    // broken writer run as root would replace). Making one needs root; elsewhere the FIFO stands for it.
    const fs::path device = dir / "null";
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
        std::string error;
        EXPECT_FALSE(AtomicFile::Write(device, "x", error));
        EXPECT_TRUE(fs::is_character_file(fs::symlink_status(device)));
    }
}

// A link planted at FILE.tmp had its target overwritten; a dangling one let the write land outside.
TEST(AtomicFileTest, ALinkAtTheTemporaryNameIsNeitherFollowedNorLeft) {
    TempDir dir;
    const fs::path file = dir / "prefs.json", temp = dir / "prefs.json.tmp";
    const fs::path victim = dir / "victim", nowhere = dir / "nowhere";
    TempDir::Write(victim, "keep");
    for (const fs::path& target : {victim, nowhere}) {
        fs::create_symlink(target, temp);
        std::string error;
        ASSERT_TRUE(AtomicFile::Write(file, temp, "mine", error)) << error;
        EXPECT_EQ(TempDir::Read(file), "mine");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
        EXPECT_TRUE(Gone(temp));
    }
    EXPECT_EQ(TempDir::Read(victim), "keep");
    EXPECT_TRUE(Gone(nowhere));
}

TEST(AtomicFileTest, AFailedWriteLeavesTheOldFileAndNoTemporary) {
    TempDir dir;
    const fs::path file = dir / "a.json";
    TempDir::Write(file, "old");
    fs::create_directory(dir / "a.json.tmp");  // the temporary's name is taken by a folder
    std::string error;
    EXPECT_FALSE(AtomicFile::Write(file, "new", error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
    EXPECT_EQ(TempDir::Read(file), "old");
    EXPECT_FALSE(AtomicFile::Write(dir / "missing" / "a.json", "new", error));
}

// Screenshots go the same way: a PNG in memory, put in place by the atomic writer.
TEST(AtomicFileTest, ScreenshotsAreWrittenAtomicallyAndRefuseDevices) {
    TempDir dir;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, 0xFF3080F0u);
    std::string error;
    ASSERT_TRUE(engine::PngFile::Save(s, dir / "shot.png", error)) << error;
    EXPECT_EQ(TempDir::Read(dir / "shot.png").substr(1, 3), "PNG");
    const fs::path fifo = dir / "fifo.png";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_FALSE(engine::PngFile::Save(s, fifo, error));
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
    SDL_FreeSurface(s);
}

}  // namespace
