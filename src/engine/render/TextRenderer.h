#pragma once
// Text to textures, on SDL_ttf with the fallback fonts of a `FontSet`.
//
// Font sets: set 0 is the packaged fonts (loaded on first use); FontSetFor("fonts/x") makes a set that
// draws with that font first and the packaged ones after it. A style names its set by number.
//
// `Render` lays a text out (explicit line breaks, wrapping to a width, each line's runs in visual order,
// right-to-left lines laid from the right) and draws it white into one texture; the colour is applied as a
// tint when it is drawn, so recolouring a label costs nothing. Results are cached per (text, pixel size,
// wrap width, bold, alignment, line spacing): an unchanged label is never rendered twice. Entries that no
// one holds and that were not asked for lately are dropped by `EndFrame`.
//
// Sizes here are pixels. The caller turns design units to pixels (font size times the node's pixel scale)
// so text stays sharp at any window size. Main thread only; must not outlive its renderer.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/FontSet.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct TextStyle {
    int pixelSize = 32;
    bool bold = false;
    int wrapWidth = 0;                  // pixels; 0 or less: lines break only at '\n'
    TextAlign align = TextAlign::Left;  // of the lines inside the text block
    float lineSpacing = 1.0f;
    int fontSet = 0;  // see FontSetFor
    // The glyphs' colour in the texture (opaque). White, the default, lets the caller tint freely; a
    // renderer whose tinted copies are slow (the software one) gets the label's colour baked in instead.
    uint32_t rgb = 0xFFFFFF;
    bool operator==(const TextStyle&) const = default;
};

// One rendered text. `texture` is none for an empty text or when no font could draw it.
struct TextBlock {
    TexturePtr texture;
    int width = 0;   // pixels
    int height = 0;  // pixels
    int lines = 0;
};

class TextRenderer {
public:
    explicit TextRenderer(Renderer& renderer);

    // The packaged fonts (set 0). Fonts added here before the first render replace the packaged ones.
    FontSet& Fonts() { return *sets_[0]; }
    // The font set that draws with the font at resource path `fontPath` first ("" is set 0), or -1 when
    // that font cannot be found or opened (logged once per path).
    int FontSetFor(std::string_view fontPath);

    // The text laid out and drawn, from the cache when it was drawn before. Never null.
    std::shared_ptr<const TextBlock> Render(std::string_view utf8, const TextStyle& style);
    // The lines a text breaks into under `style` (code points, trailing spaces dropped).
    std::vector<std::u32string> Wrap(std::u32string_view text, const TextStyle& style);
    // The size the text would take, without rendering it (texture left empty).
    TextBlock Measure(std::string_view utf8, const TextStyle& style);

    // Draws `block` inside `local` (y-up, design units) with the given alignment. `pixelsPerUnit` is the
    // scale the block was rendered for; the quad is snapped to whole pixels when the matrix is unrotated.
    static void Draw(Renderer& renderer, const TextBlock& block, const Rect& local, TextAlign align,
                     TextVAlign valign, float pixelsPerUnit, const Affine2D& toPixels, Color color);
    // Where `Draw` puts the block, in `local`'s space.
    static Rect Place(const TextBlock& block, const Rect& local, TextAlign align, TextVAlign valign,
                      float pixelsPerUnit);

    // Call once per frame: ages the cache and drops what is no longer used.
    void EndFrame();
    size_t CacheSize() const { return cache_.size(); }
    int RenderCount() const { return renders_; }

private:
    struct Key {
        std::string text;
        TextStyle style;
    };
    struct KeyView {
        std::string_view text;
        const TextStyle* style;
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(const KeyView& k) const;
        size_t operator()(const Key& k) const { return (*this)(KeyView{k.text, &k.style}); }
    };
    struct Equal {
        using is_transparent = void;
        static bool Eq(const KeyView& a, const KeyView& b) {
            return a.text == b.text && *a.style == *b.style;
        }
        bool operator()(const Key& a, const Key& b) const {
            return Eq({a.text, &a.style}, {b.text, &b.style});
        }
        bool operator()(const KeyView& a, const Key& b) const { return Eq(a, {b.text, &b.style}); }
        bool operator()(const Key& a, const KeyView& b) const { return Eq({a.text, &a.style}, b); }
    };
    struct Entry {
        std::shared_ptr<const TextBlock> block;
        unsigned lastUsed = 0;
    };

    std::shared_ptr<const TextBlock> Layout(std::string_view utf8, const TextStyle& style);
    // The set for a style, loading the packaged fonts on first use; null when it has no font.
    FontSet* SetFor(const TextStyle& style);
    void LineMetrics(FontSet& set, const TextStyle& style, int& ascent, int& descent, int& step);

    Renderer* renderer_;
    std::vector<std::unique_ptr<FontSet>> sets_;
    std::unordered_map<std::string, int> setByPath_;
    bool fontsLoaded_ = false;
    std::unordered_map<Key, Entry, Hash, Equal> cache_;
    unsigned frame_ = 0;
    int renders_ = 0;
};

}  // namespace engine
