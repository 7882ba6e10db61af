// Scripted input files: any text parses or names its bad line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto commands = engine::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (commands) {
        engine::ScriptRunner runner(*commands);
        for (int frame = 0; frame < 50 && !runner.Done(); ++frame) runner.Step(frame / 60.0, frame, {});
    }
    return 0;
}
