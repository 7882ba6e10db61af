// Resource lookup: packaged folder first, the bundle folder as fallback, and paths that try to escape.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"

using namespace engine;
namespace fs = std::filesystem;

// The roots are static state shared by the whole process, so SetUp points them at a temporary tree
// and TearDown empties them before deleting it.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tinsu_res_" + std::to_string(::getpid()));
        fs::create_directories(dir / "packaged/animal");
        fs::create_directories(dir / "bundle/animal");
        // Each file holds its own text, so what is read back tells which root answered: animal/1
        // is in both, animal/2 only in the bundle.
        std::ofstream(dir / "packaged/animal/1.svg") << "p";
        std::ofstream(dir / "bundle/animal/1.svg") << "b";
        std::ofstream(dir / "bundle/animal/2.png") << "b2";
        // Lies just outside both roots, where ../secret with .txt would land if the path were
        // followed.
        std::ofstream(dir / "secret.txt") << "s";
        Resources::SetPackagedRoot(dir / "packaged");
        Resources::SetBundleRoot(dir / "bundle");
        Log::SetEcho(false);
    }
    void TearDown() override {
        Log::SetEcho(true);
        Resources::SetPackagedRoot({});
        Resources::SetBundleRoot({});
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(ResourcesTest, PackagedFirstThenBundleThenNone) {
    // Neither root has animal/1.png, so this also needs the second extension to be tried.
    auto one = Resources::Find("animal/1", {".png", ".svg"});
    ASSERT_TRUE(one);
    EXPECT_EQ(*Resources::ReadFile(*one), "p");
    auto two = Resources::Find("animal/2", {".png", ".svg"});
    ASSERT_TRUE(two);
    EXPECT_EQ(*Resources::ReadFile(*two), "b2");
    EXPECT_FALSE(Resources::Find("animal/3", {".png", ".svg"}));
}

TEST_F(ResourcesTest, PathsThatEscapeTheFolderAreRefused) {
    for (const char* p :
         {"../secret", "/etc/passwd", "animal/../../secret", "animal\\1", "animal//1", "", "c:x"}) {
        EXPECT_FALSE(Resources::IsSafePath(p)) << p;
        EXPECT_FALSE(Resources::Find(p, {".txt", ".svg"})) << p;
    }
    // Passes although the tree holds no such file: being safe does not depend on being found.
    EXPECT_TRUE(Resources::IsSafePath("UI/Window/parentcenterenterwindow"));
}
