#pragma once
// ValueAhead: JSON files the start-up will read, read and parsed on a worker thread while SDL starts (the
// first scene's templates and tables). Value::Parse of exactly a text the worker parsed takes the worker's
// result (the same parse of the same bytes) instead of parsing again; any other text is parsed as usual.
// Start and Clear on the main thread; Take from Value::Parse, on any thread.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Value.h"

namespace engine {

class ValueAhead {
public:
    // Reads "<path>.json" of each resource path (as Resources finds it) and parses it, on a worker thread.
    // One set at a time: a second Start while one is pending is ignored.
    static void Start(std::vector<std::string> paths);

    // The worker's parse of `text`, if it read exactly that text (it waits for the parse), taken once;
    // none otherwise. An outer none-in-some is a parse that failed, with `error` set as Value::Parse sets it.
    static std::optional<std::optional<Value>> Take(std::string_view text, std::string* error);

    struct Tally {
        int started = 0, taken = 0;
    };
    static Tally Counts();
    // Waits for the worker and drops what was not taken (the first frame is shown; or the run ends).
    static void Clear();
};

}  // namespace engine
