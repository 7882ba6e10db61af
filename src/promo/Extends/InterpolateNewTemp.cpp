/*
 * Turns a record's list text into integers in two stages. FromText first tries ReadPlain, a small
 * scanner for the usual shape, and falls back to the size and depth check, the JSON parser and
 * Fields only when that refuses. A refusal by the scanner is therefore not an error; only a
 * failure of the second stage is logged.
 */
#include "promo/Extends/InterpolateNewTemp.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "engine/assets/JsonLimits.h"
#include "engine/log/Log.h"
#include "engine/scene/Value.h"

namespace Zel::Extends {

bool InterpolateNewTemp::Contains(int32_t v) const {
    return std::find(listInt.begin(), listInt.end(), v) != listInt.end();
}

const engine::RecordFields<InterpolateNewTemp>& InterpolateNewTemp::Fields() {
    static const engine::RecordFields<InterpolateNewTemp> fields =
        engine::RecordFields<InterpolateNewTemp>().Field("listInt", &InterpolateNewTemp::listInt);
    return fields;
}

namespace {
// The shape every catalogue writes, {"listInt":[1,2]} with optional spaces, read without the JSON
// parser (a catalogue holds two such texts per record). Anything else goes to the full parse.
bool ReadPlain(std::string_view t, std::vector<int32_t>& out) {
    size_t i = 0;
    auto skip = [&] {
        while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\n' || t[i] == '\r')) ++i;
    };
    auto eat = [&](std::string_view s) {
        skip();
        if (t.substr(i, s.size()) != s) return false;
        i += s.size();
        return true;
    };
    if (!eat("{") || !eat("\"listInt\"") || !eat(":") || !eat("[")) return false;
    skip();
    if (i < t.size() && t[i] == ']') {
        ++i;
    } else {
        for (;;) {
            skip();
            int32_t v = 0;
            auto [end, ec] = std::from_chars(t.data() + i, t.data() + t.size(), v);
            // Also taken for a number outside int32_t and for a trailing comma, as in [1,], where
            // no digit follows.
            if (ec != std::errc()) return false;
            i = size_t(end - t.data());
            // from_chars stops at the point, so 2.5 would otherwise be read as 2; the full parse
            // decides about such numbers.
            if (i < t.size() && (t[i] == '.' || t[i] == 'e' || t[i] == 'E')) return false;
            out.push_back(v);
            if (eat("]")) break;
            if (!eat(",")) return false;
        }
    }
    if (!eat("}")) return false;
    skip();
    return i == t.size();
}
}  // namespace

InterpolateNewTemp InterpolateNewTemp::FromText(std::string_view text, std::string_view what) {
    InterpolateNewTemp temp;
    if (text.empty()) return temp;
    if (ReadPlain(text, temp.listInt)) return temp;
    // ReadPlain may have stored values before giving up: [1,2.5] leaves 1 behind, which must not
    // mix with the second attempt.
    temp.listInt.clear();
    std::string error = engine::JsonLimits::Check(text, 4, kMaxTextBytes);
    if (error.empty()) {
        std::optional<engine::Value> v = engine::Value::Parse(text, &error);
        if (v && Fields().Fill(temp, *v, error)) return temp;
        // When parsing succeeded but Fill did not, the text from Fill is kept for the log line.
        if (!v) error = "not JSON";
    }
    engine::Log::Error("InterpolateNew: " + std::string(what) + " is not a list (" + error +
                       "), read as empty");
    return {};
}

}  // namespace Zel::Extends
