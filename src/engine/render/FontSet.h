#pragma once
// The ordered list of fonts that texts are drawn with, and the per-glyph fallback between them.
// SDL_ttf draws one font at a time, so a text is split into runs: each code point goes to the first font
// that has a glyph for it (spaces, punctuation and combining marks stay with the run they are in when its
// font has them), and a run is also cut where the writing direction changes (Arabic and Hebrew are
// right to left; digits inside them stay left to right). Each run is shaped by HarfBuzz with its own
// direction and script.
//
// The game's fonts come from Debian's font packages (fonts-noto-core, fonts-wqy-microhei) rather than copies
// of its own: `Locate` finds "fonts/main" in the resources when a copy is placed there, else at the path
// the package installs it to. No font configuration library is loaded for that.
//
// Fonts are opened per pixel size on first use and kept. Main thread only (OpenDefaultsAhead's worker
// aside).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct _TTF_Font;

namespace engine {

struct TextRun {
    int font = 0;      // index into the font list
    bool rtl = false;  // shaped right to left
    size_t begin = 0;  // code point range [begin, end) of the text
    size_t end = 0;
    bool operator==(const TextRun&) const = default;
};

class FontSet {
public:
    FontSet();
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // Appends a font to the fallback list; false (logged) if the file does not open.
    bool Add(const std::filesystem::path& file, int faceIndex = 0);
    // The game's fonts, in order: "fonts/main" (Latin, Cyrillic, Greek, Vietnamese), "fonts/arabic",
    // "fonts/cjk". True when at least one was found.
    bool AddDefaults();
    // The file of font resource `name`: "<name>.ttf|.otf|.ttc" in the resources (packaged, then bundle), or
    // for the game's own three the file their Debian package installs under the system font folder.
    static std::optional<std::filesystem::path> Locate(std::string_view name);
    // "/usr/share/fonts/truetype" unless set (tests point it at a folder of their own).
    static void SetSystemFontRoot(std::filesystem::path root);
    static const std::filesystem::path& SystemFontRoot();
    // Whether the font of the main text ("fonts/main") is there and opens; `why` says what is wrong. Without
    // it no text of the game can be drawn, so the app stops at start-up instead of running blank.
    static bool MainFontOpens(std::string& why);
    // Opens the game's three fonts on a worker thread (while SDL starts, which needs no fonts): the first
    // AddDefaults takes them instead of opening them, and MainFontOpens answers from them. Every other use
    // of the font system waits for the worker first. DropAhead closes what no AddDefaults took.
    static void OpenDefaultsAhead();
    static void DropAhead();
    int Count() const { return int(faces_.size()); }
    const std::filesystem::path& File(int font) const { return faces_[font].file; }

    bool Provides(int font, char32_t cp) const;
    // The first font with a glyph for `cp`, or 0 when none has one (it then draws its missing-glyph box).
    int FontFor(char32_t cp) const;
    std::vector<TextRun> SplitRuns(std::u32string_view text) const;

    // The font at a pixel size (clamped to 1..512) and weight; null if it cannot be opened. Each face keeps
    // two open handles (the first is the one that tells its glyphs) and sets a new size on the one used
    // longest ago: an open size that has shaped text costs 100 to 200 KiB (the font's tables copied for
    // its shaper), and a label that pops in asks for a dozen sizes on its way, each drawn once (the texts
    // drawn are kept by TextRenderer). The handle is good until the next call for the same face with
    // another size.
    _TTF_Font* Sized(int font, int pixelSize, bool bold);
    static constexpr size_t kOpenPerFace = 2;
    size_t OpenSizes(int font) const { return font >= 0 && font < Count() ? faces_[font].sized.size() : 0; }
    // Prepares a sized font to shape a run (direction and script).
    static void PrepareRun(_TTF_Font* font, bool rtl);
    // Width in pixels of one line, summed over its runs.
    int MeasureLine(std::u32string_view line, int pixelSize, bool bold);

    static bool IsRtl(char32_t cp);
    static bool IsCjk(char32_t cp);  // ideographs and kana: a line may break before or after any of them
    static bool IsNeutral(char32_t cp);
    static bool IsMark(char32_t cp);
    static bool IsDigit(char32_t cp) { return cp >= '0' && cp <= '9'; }
    // Direction of a line by its first strong character.
    static bool IsRtlLine(std::u32string_view line);

private:
    struct Face {
        std::filesystem::path file;
        int index = 0;
        _TTF_Font* probe = nullptr;  // any size: glyph coverage does not depend on it (also sized[0])
        struct Open {
            int key = 0;  // pixel size * 2 + bold
            _TTF_Font* font = nullptr;
            uint64_t lastUse = 0;
        };
        std::vector<Open> sized;
    };
    std::vector<Face> faces_;
    uint64_t uses_ = 0;
};

}  // namespace engine
