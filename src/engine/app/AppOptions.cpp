/*
 * Turns the argument list into an AppOptions in one left-to-right pass, stopping at the first
 * argument it can't accept. Flags set a bool, numbers and the window size go through the strict
 * helpers below, and plain text options are looked up in a table of member pointers. A failure
 * discards the half-filled options and leaves only the message. When an option is repeated, the
 * later value replaces the earlier one.
 */
#include "engine/app/AppOptions.h"

#include <charconv>

namespace engine {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    // from_chars skips no spaces and takes no leading plus, and for an unsigned T no minus either,
    // so a seed of "-1" fails.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be used up: "12ab" stops at the 'a' and is refused, although out already
    // holds 12 by then.
    return ec == std::errc() && end == text.data() + text.size();
}

// "WxH", each side a whole number a window can have.
bool ParseWindowSize(const std::string& text, int& w, int& h) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    // Parsed into locals so that w and h keep their values when either side is bad. "1280x720x2"
    // splits at the first x, and its second part "720x2" then fails as a number.
    int a = 0, b = 0;
    if (!ParseNumber(text.substr(0, x), a) || !ParseNumber(text.substr(x + 1), b)) return false;
    if (a < 64 || b < 64 || a > 16384 || b > 16384) return false;
    w = a;
    h = b;
    return true;
}

}  // namespace

std::optional<AppOptions> AppOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    struct Text {
        const char* name;
        std::string AppOptions::*field;
    };
    // A further text option needs just a row here and its field; the lookup at the end of the
    // chain does the rest.
    const Text texts[] = {{"--screenshot", &AppOptions::screenshot},
                          {"--script", &AppOptions::script},
                          {"--data-dir", &AppOptions::dataDir},
                          {"--resources", &AppOptions::resources},
                          {"--server-url", &AppOptions::serverUrl},
                          {"--lang", &AppOptions::lang},
                          {"--dump", &AppOptions::dump}};
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the following argument and moves i past it, so the loop doesn't read it as an
        // option. It is taken even when it starts with a dash: "--frames -1" gets as far as the
        // range check. An empty argument counts as missing.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        if (a == "--headless") o.headless = true;
        else if (a == "--fixed-clock") o.fixedClock = true;
        else if (a == "--gallery") o.gallery = true;
        else if (a == "--autoplay") o.autoplay = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--window") {
            std::string v;
            if (!value(v)) return std::nullopt;
            if (!ParseWindowSize(v, o.windowWidth, o.windowHeight)) {
                error = "--window wants a size such as 1280x720 (each side 64 to 16384), not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--frames" || a == "--seed" || a == "--soak") {
            std::string v;
            if (!value(v)) return std::nullopt;
            // Zero frames is accepted because it means no limit, while a soak has to be at least
            // 1. emplace creates the seed before parsing, so a given seed of 0 still differs from
            // no seed.
            bool ok = a == "--frames" ? ParseNumber(v, o.frames) && o.frames >= 0
                      : a == "--soak" ? ParseNumber(v, o.soak) && o.soak > 0
                                      : ParseNumber(v, o.seed.emplace());
            if (!ok) {
                error = a + " wants a whole number, not \"" + v + "\"";
                return std::nullopt;
            }
        } else {
            bool known = false;
            for (const Text& t : texts) {
                if (a != t.name) continue;
                if (!value(o.*t.field)) return std::nullopt;
                known = true;
            }
            if (!known) {
                error = "unknown option \"" + a + "\"";
                return std::nullopt;
            }
        }
    }
    return o;
}

// Parse doesn't read this text, so a new option has to be added in both places.
const char* AppOptions::Usage() {
    return "usage: tinsu [options]\n"
           "  --headless          no window: offscreen video and silent audio\n"
           "  --gallery           the gallery of transitions, animations and effects instead of the game\n"
           "  --frames N          quit after N frames\n"
           "  --fixed-clock       every frame advances exactly 1/60 s (repeatable runs)\n"
           "  --screenshot FILE   write a PNG of the last frame\n"
           "  --script FILE       scripted input: tap X Y, key back, wait S, frames N, shot F, dump F, quit\n"
           "  --data-dir DIR      where preferences and downloads are kept\n"
           "  --resources DIR     the packaged resources folder\n"
           "  --server-url URL    base address of the content server\n"
           "  --seed N            seed of the shared random generator\n"
           "  --lang CODE         device language override (en, ja, zh-Hant, ...)\n"
           "  --autoplay          a bot plays boards through the real input path\n"
           "  --soak N            N frames of the bot with random taps, drags and keys, checked every frame\n"
           "  --dump FILE         write the scene as JSON on exit\n"
           "  --window WxH        the window's size for this run (default: as it was left)\n";
}

}  // namespace engine
