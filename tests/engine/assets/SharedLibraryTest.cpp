// Libraries opened while the game runs: the first name that loads wins, a missing library or function
// is a clear error naming it.
#include <gtest/gtest.h>

#include "engine/assets/SharedLibrary.h"

using engine::SharedLibrary;

TEST(SharedLibraryTest, OpensTheFirstNameThatLoadsAndFindsItsFunctions) {
    std::string error;
    auto lib = SharedLibrary::Open({"libtinsu-no-such-library.so.9", "libvorbisfile.so.3"}, &error);
    ASSERT_TRUE(lib) << error;
    EXPECT_EQ(lib->Name(), "libvorbisfile.so.3");
    int (*clear)(void*) = nullptr;
    EXPECT_TRUE(lib->Find(clear, "ov_clear"));
    EXPECT_NE(clear, nullptr);
    EXPECT_TRUE(lib->Complete(&error));
}

TEST(SharedLibraryTest, MissingLibraryOrFunctionIsNamed) {
    std::string error;
    EXPECT_FALSE(SharedLibrary::Open({"libtinsu-no-such-library.so.9"}, &error));
    EXPECT_NE(error.find("libtinsu-no-such-library.so.9"), std::string::npos) << error;

    auto lib = SharedLibrary::Open({"libvorbisfile.so.3"}, &error);
    ASSERT_TRUE(lib) << error;
    void (*missing)() = nullptr;
    void (*quit)() = nullptr;
    EXPECT_FALSE(lib->Find(missing, "ov_no_such_function"));
    EXPECT_EQ(missing, nullptr);
    EXPECT_TRUE(lib->Find(quit, "ov_clear"));  // later finds do not hide the first miss
    EXPECT_FALSE(lib->Complete(&error));
    EXPECT_EQ(error, "libvorbisfile.so.3 has no ov_no_such_function");
}
