#include <gtest/gtest.h>

#include "engine/net/HttpClient.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
#ifdef TINSU_FETCH_HELPER
    engine::HttpClient::SetHelperPath(TINSU_FETCH_HELPER);  // the download helper of this build
#endif
    return RUN_ALL_TESTS();
}
