// Libraries opened while the game runs: the first name that loads wins, a missing library or function
// is a clear error naming it.
#include <gtest/gtest.h>

#include "engine/assets/SharedLibrary.h"

using engine::SharedLibrary;

TEST(SharedLibraryTest, OpensTheFirstNameThatLoadsAndFindsItsFunctions) {
    std::string error;
    auto lib = SharedLibrary::Open({"libtinsu-no-such-library.so.9", "libSDL2_mixer-2.0.so.0"}, &error);
    ASSERT_TRUE(lib) << error;
    EXPECT_EQ(lib->Name(), "libSDL2_mixer-2.0.so.0");
    int (*init)(int) = nullptr;
    EXPECT_TRUE(lib->Find(init, "Mix_Init"));
    EXPECT_NE(init, nullptr);
    EXPECT_TRUE(lib->Complete(&error));
}

TEST(SharedLibraryTest, MissingLibraryOrFunctionIsNamed) {
    std::string error;
    EXPECT_FALSE(SharedLibrary::Open({"libtinsu-no-such-library.so.9"}, &error));
    EXPECT_NE(error.find("libtinsu-no-such-library.so.9"), std::string::npos) << error;

    auto lib = SharedLibrary::Open({"libSDL2_mixer-2.0.so.0"}, &error);
    ASSERT_TRUE(lib) << error;
    void (*missing)() = nullptr;
    void (*quit)() = nullptr;
    EXPECT_FALSE(lib->Find(missing, "Mix_NoSuchFunction"));
    EXPECT_EQ(missing, nullptr);
    EXPECT_TRUE(lib->Find(quit, "Mix_Quit"));  // later finds do not hide the first miss
    EXPECT_FALSE(lib->Complete(&error));
    EXPECT_EQ(error, "libSDL2_mixer-2.0.so.0 has no Mix_NoSuchFunction");
}
