// A preferences file damaged in any way loads as defaults (the file set aside), never a crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path dir = [] {
        engine::Log::SetEcho(false);
        auto d = std::filesystem::temp_directory_path() / ("tinsu-prefs-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "prefs.json";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    engine::Prefs prefs;
    prefs.Load(file);
    prefs.GetInt("k", 1);
    prefs.GetString("s", "d");
    return 0;
}
