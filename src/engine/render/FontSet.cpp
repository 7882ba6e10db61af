/*
 * Opens the game's fonts, picks one per character and measures mixed-script lines. A worker may
 * open the default fonts early; the main thread waits for it before it touches the font system,
 * then either takes over the handles or closes them. Each face keeps a probe handle, which answers
 * whether a glyph exists, and a small set of sized handles that are reused by age. A line is split
 * into runs of one font and direction, and each run then gets a sized handle, is prepared and is
 * measured.
 */
#include "engine/render/FontSet.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <future>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/render/SdlLeftovers.h"
#include "engine/render/Utf8.h"

namespace engine {
namespace {

const std::initializer_list<std::string_view> kFontExtensions = {".ttf", ".otf", ".ttc"};

// The game's fonts and where Debian's packages put them, under the system font folder.
struct SystemFont {
    std::string_view name;
    std::string_view file;
};
constexpr SystemFont kSystemFonts[] = {
    {"fonts/main", "noto/NotoSans-Bold.ttf"},          // fonts-noto-core
    {"fonts/arabic", "noto/NotoSansArabic-Bold.ttf"},  // fonts-noto-core
    {"fonts/cjk", "wqy/wqy-microhei.ttc"},             // fonts-wqy-microhei
};

std::filesystem::path& SystemRoot() {
    static std::filesystem::path root = "/usr/share/fonts/truetype";
    return root;
}

// The game's fonts as the worker of OpenDefaultsAhead found and opened them.
struct Opened {
    // Points at a literal of kDefaultFonts, so it outlives the worker that filled it in.
    const char* name;
    std::optional<std::filesystem::path> file;
    TTF_Font* probe = nullptr;
    std::string error;  // why it did not open
};
struct Ahead {
    std::future<std::vector<Opened>> work;
    std::vector<Opened> fonts;  // opened and not taken yet
};
Ahead& TheAhead() {
    static Ahead ahead;
    return ahead;
}
constexpr const char* kDefaultFonts[] = {"fonts/main", "fonts/arabic", "fonts/cjk"};
constexpr int kProbeSize = 16;

// The worker's fonts, once it has finished (it touches the font system only until then); none when no
// worker was started.
std::vector<Opened>* AheadFonts() {
    // get() blocks until the worker ends and leaves the future invalid, so later calls go straight
    // to the kept list. Once that list has been emptied the answer is null and callers open fonts
    // themselves.
    Ahead& a = TheAhead();
    if (a.work.valid()) a.fonts = a.work.get();
    return a.fonts.empty() ? nullptr : &a.fonts;
}

}  // namespace

void FontSet::OpenDefaultsAhead() {
    Ahead& a = TheAhead();
    // Does nothing while a worker's result is still waiting or its fonts have not been taken,
    // since a second list would overwrite handles that are still open.
    if (a.work.valid() || !a.fonts.empty()) return;
    // SDL's memory functions are wrapped (once) here, on the main thread, before the worker allocates
    // through them: the main thread's first SVG raster wraps them otherwise, while the worker runs.
    { SdlLeftovers ready; }
    a.work = std::async(std::launch::async, [] {
        std::vector<Opened> out;
        bool ready = TTF_WasInit() || TTF_Init() == 0;
        for (const char* name : kDefaultFonts) {
            // One entry is made per name, found or not, in the order of kDefaultFonts;
            // MainFontOpens relies on the first being the main font.
            Opened o{name, Locate(name), nullptr, {}};
            if (o.file && ready) o.probe = TTF_OpenFontIndex(o.file->string().c_str(), kProbeSize, 0);
            // The text is copied here because SDL keeps errors per thread: the main thread could
            // not ask for it later.
            if (o.file && !o.probe) o.error = ready ? TTF_GetError() : std::string("the font system failed");
            out.push_back(std::move(o));
        }
        SDL_TLSCleanup();  // SDL keeps an error text per thread; this thread is not SDL's own
        return out;
    });
}

// Waits for a running worker, then closes the probes that no FontSet took.
void FontSet::DropAhead() {
    if (std::vector<Opened>* fonts = AheadFonts()) {
        for (Opened& o : *fonts)
            if (o.probe) TTF_CloseFont(o.probe);
        fonts->clear();
    }
}

// The worker reads this path through Locate, so it has to be set before OpenDefaultsAhead starts.
void FontSet::SetSystemFontRoot(std::filesystem::path root) {
    SystemRoot() = std::move(root);
}

const std::filesystem::path& FontSet::SystemFontRoot() {
    return SystemRoot();
}

std::optional<std::filesystem::path> FontSet::Locate(std::string_view name) {
    // A font in the resources wins over the system's copy of the same name.
    if (auto file = Resources::Find(name, kFontExtensions)) return file;
    for (const SystemFont& f : kSystemFonts) {
        if (f.name != name) continue;
        std::filesystem::path file = SystemRoot() / f.file;
        // With an error code, a path that cannot be examined counts as absent instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

FontSet::FontSet() {
    AheadFonts();  // the worker, if any, is done with the font system
    if (!TTF_WasInit() && TTF_Init() != 0) Log::Error(std::string("font system failed: ") + TTF_GetError());
}

FontSet::~FontSet() {
    for (Face& f : faces_)
        for (auto& o : f.sized) TTF_CloseFont(o.font);  // the probe among them
}

bool FontSet::Add(const std::filesystem::path& file, int faceIndex) {
    TTF_Font* probe = TTF_OpenFontIndex(file.string().c_str(), kProbeSize, faceIndex);
    if (!probe) {
        Log::Error("font failed to open: " + file.string() + ": " + TTF_GetError());
        return false;
    }
    // The probe is also the face's first sized handle: a face the texts use at one size opens no other.
    faces_.push_back(Face{file, faceIndex, probe, {{kProbeSize * 2, probe, 0}}});
    return true;
}

bool FontSet::MainFontOpens(std::string& why) {
    if (std::vector<Opened>* fonts = AheadFonts()) {
        // The probe is only looked at, not taken: it stays in the list for AddDefaults.
        const Opened& main = fonts->front();
        if (main.probe) return true;
        if (main.file) {
            why = "the main text font " + main.file->string() + " is damaged (" + main.error + ")";
            return false;
        }
    }
    auto file = Locate("fonts/main");
    if (!file) {
        why = "the main text font \"fonts/main\" is missing (neither in the resources nor " +
              (SystemRoot() / kSystemFonts[0].file).string() + " from fonts-noto-core)";
        return false;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
        why = std::string("the font system failed: ") + TTF_GetError();
        return false;
    }
    TTF_Font* probe = TTF_OpenFont(file->string().c_str(), 16);
    if (!probe) {
        why = "the main text font " + file->string() + " is damaged (" + TTF_GetError() + ")";
        return false;
    }
    TTF_CloseFont(probe);
    return true;
}

bool FontSet::AddDefaults() {
    bool any = false;
    if (std::vector<Opened>* fonts = AheadFonts()) {  // opened while SDL started
        for (Opened& o : *fonts) {
            if (!o.file) {
                Log::Error(std::string("font not found: ") + o.name);
            } else if (!o.probe) {
                Log::Error("font failed to open: " + o.file->string() + ": " + o.error);
            } else {
                faces_.push_back(Face{*o.file, 0, o.probe, {{kProbeSize * 2, o.probe, 0}}});  // as Add
                any = true;
            }
        }
        fonts->clear();  // the probes are this list's now
        return any;
    }
    for (const char* name : kDefaultFonts) {
        auto file = Locate(name);
        if (!file) {
            Log::Error(std::string("font not found: ") + name);
            continue;
        }
        // Add stands on the left so that it runs for each font; the other way round, the first
        // success would skip the rest.
        any = Add(*file) || any;
    }
    return any;
}

bool FontSet::Provides(int font, char32_t cp) const {
    if (font < 0 || font >= Count()) return false;
    return TTF_GlyphIsProvided32(faces_[font].probe, Uint32(cp)) != 0;
}

// Fonts are tried in the order they were added. A character that none provides falls to font 0,
// which is also the answer for an empty set; Sized then returns null.
int FontSet::FontFor(char32_t cp) const {
    for (int i = 0; i < Count(); ++i)
        if (Provides(i, cp)) return i;
    return 0;
}

bool FontSet::IsRtl(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

bool FontSet::IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

bool FontSet::IsNeutral(char32_t c) {
    // Digits are not neutral: they open a left-to-right run of their own after Arabic text, and
    // settle the direction of a line they begin.
    if (c < 0x80) return !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c));
    return c == 0xA0 || (c >= 0x2000 && c <= 0x206F) || c == 0x3000;
}

bool FontSet::IsMark(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0610 && c <= 0x061A) || (c >= 0x064B && c <= 0x065F) ||
           c == 0x0670 || (c >= 0x06D6 && c <= 0x06ED) || c == 0x200C || c == 0x200D ||
           (c >= 0xFE00 && c <= 0xFE0F);
}

bool FontSet::IsRtlLine(std::u32string_view line) {
    for (char32_t c : line) {
        // Arabic marks lie inside the right-to-left ranges, so they are ruled out here and the
        // first real letter or digit decides.
        if (IsRtl(c) && !IsMark(c)) return true;
        if (!IsNeutral(c) && !IsMark(c)) return false;
    }
    return false;
}

// Runs cover the text without gaps, as half-open ranges. For "A", a space and a CJK character that
// only font 2 provides, the space joins the first run if font 0 has it, giving [0, 2) in font 0
// and [2, 3) in font 2. A mark at the very start has no run to join and is looked up like a
// letter.
std::vector<TextRun> FontSet::SplitRuns(std::u32string_view text) const {
    std::vector<TextRun> runs;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (!runs.empty()) {
            TextRun& cur = runs.back();
            // Marks and neutral characters belong to the run around them when its font can draw them.
            if (IsMark(c) || (IsNeutral(c) && Provides(cur.font, c))) {
                cur.end = i + 1;
                continue;
            }
        }
        int font = FontFor(c);
        bool rtl = IsRtl(c);
        if (!runs.empty() && runs.back().font == font && runs.back().rtl == rtl) {
            runs.back().end = i + 1;
            continue;
        }
        runs.push_back(TextRun{font, rtl, i, i + 1});
    }
    return runs;
}

// The handle still belongs to the face, and a later call for another size may resize it, so use it
// before asking again.
_TTF_Font* FontSet::Sized(int font, int pixelSize, bool bold) {
    if (font < 0 || font >= Count()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 512);
    Face& f = faces_[font];
    // Size and weight share one number: 24 regular is 48, 24 bold is 49. The probe's entry, 32, is
    // therefore 16 regular.
    const int key = pixelSize * 2 + (bold ? 1 : 0);
    ++uses_;
    for (Face::Open& o : f.sized) {
        if (o.key != key) continue;
        o.lastUse = uses_;
        return o.font;
    }
    if (f.sized.size() < kOpenPerFace) {
        TTF_Font* opened = TTF_OpenFontIndex(f.file.string().c_str(), pixelSize, f.index);
        if (!opened) {
            Log::Error("font failed to open: " + f.file.string() + ": " + TTF_GetError());
            return nullptr;
        }
        if (bold) TTF_SetFontStyle(opened, TTF_STYLE_BOLD);
        f.sized.push_back({key, opened, uses_});
        return opened;
    }
    // The face is full, so its least recently used handle is given the new size rather than
    // opening the file again. This may be the probe, which does no harm to Provides: the glyphs a
    // font has do not depend on its size.
    auto oldest =
        std::min_element(f.sized.begin(), f.sized.end(),
                         [](const Face::Open& a, const Face::Open& b) { return a.lastUse < b.lastUse; });
    if (TTF_SetFontSize(oldest->font, pixelSize) != 0) {
        Log::Error("font size failed: " + f.file.string() + ": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontStyle(oldest->font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    oldest->key = key;
    oldest->lastUse = uses_;
    return oldest->font;
}

// Handles are shared between runs and keep these settings, so they are set anew before each run.
void FontSet::PrepareRun(_TTF_Font* font, bool rtl) {
    TTF_SetFontDirection(font, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, rtl ? "Arab" : "Zyyy");
}

int FontSet::MeasureLine(std::u32string_view line, int pixelSize, bool bold) {
    int total = 0;
    for (const TextRun& run : SplitRuns(line)) {
        TTF_Font* font = Sized(run.font, pixelSize, bold);
        // A run whose font cannot be opened adds no width; the others still count.
        if (!font) continue;
        PrepareRun(font, run.rtl);
        std::string utf8 = Utf8::Encode(line.substr(run.begin, run.end - run.begin));
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font, utf8.c_str(), &w, &h) == 0) total += w;
    }
    return total;
}

}  // namespace engine
