// Object template text from anywhere must give a tree or a clean error, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/Templates.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::Log::SetEcho(false), true);
    (void)quiet;
    std::string error;
    auto tree =
        engine::Templates::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", &error);
    if (tree) engine::Templates::Clone(*tree);
    return 0;
}
