#pragma once
// Text: a label. Draws `text` (UTF-8) with the packaged fonts, falling back glyph by glyph from the Latin
// font to the Arabic and CJK ones, so every language of the game shows in one label; Arabic lines run
// right to left. `fontSize` is in design units; the text is rendered at the pixel size it is shown at, so it
// stays sharp on any screen.
//
// `alignment` places the text block in the rect and aligns its lines; `wrap` breaks lines to the rect's
// width; `bestFit` picks the largest size from `minSize` to `maxSize` (ignoring `fontSize`) at which the
// text fits the rect. `font` names a font resource ("fonts/main") to draw with first, the packaged fonts
// after it; empty uses the packaged fonts. A font that cannot be loaded logs one error and the label draws
// nothing.
//
// An unchanged label costs no rendering: the rendered block is kept by the label and by the text cache.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/TextRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/KeptStringHash.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 32;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool bold = false;
    float lineSpacing = 1.0f;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    std::string font;

    Text() { color = Color{0.196f, 0.196f, 0.196f, 1}; }

    void SetText(std::string_view t) { text = std::string(t); }
    const std::string& GetText() const { return text; }

    // The size the text was last drawn at (bestFit's pick, else fontSize), in design units.
    int shownFontSize() const { return shownSize_; }
    // How many times this label had its text laid out and rendered (tests of the cache).
    int renderCount() const { return renders_; }

    void Draw(const UiDrawContext& ctx) override;
    Rect DrawnBounds(const UiDrawContext& ctx) override;
    size_t ContentHash() const override;
    bool WantsAnotherFrame() const override { return !exact_; }
    void DumpState(DumpWriter& out) const override;

private:
    // Lays the text out for this frame (the block to draw, at which scale); false when nothing shows.
    bool Prepare(const UiDrawContext& ctx);
    TextStyle StyleFor(const UiDrawContext& ctx, int designSize, int fontSet, float ppu) const;
    int FitSize(const UiDrawContext& ctx, int fontSet, float ppu);

    mutable KeptStringHash textHash_, fontHash_;  // ContentHash runs for every label in every frame
    std::shared_ptr<const TextBlock> block_;
    std::string blockText_;
    TextStyle blockStyle_;
    const void* blockOwner_ = nullptr;  // the TextRenderer that made block_
    int blockGeneration_ = -1;
    // While the label's scale changes (a pop-in), it renders at a few stepped sizes only; once it holds
    // still it renders once more at its exact size, and until then it asks for that one more frame.
    float lastPpu_ = 0;
    float blockPpu_ = 1;  // the scale block_ was laid out for
    int64_t ppuFrame_ = -1;
    bool stillThisFrame_ = true;
    bool exact_ = true;
    // Best fit is searched again only when what it depends on changes.
    std::string fitText_;
    Vec2 fitRect_{-1, -1};
    float fitPpu_ = 0;
    TextStyle fitStyle_;
    std::pair<int, int> fitRange_{0, -1};
    int fitResult_ = 0;
    // The sizes best fit measured for fitText_, by style: a label whose scale changes by a hair (turning
    // with a wobbling picture) searches again but measures nothing new.
    struct Measured {
        TextStyle style;
        int width = 0, height = 0;
    };
    static constexpr size_t kMaxMeasured = 32;
    std::vector<Measured> measured_;
    const void* measuredOwner_ = nullptr;  // the TextRenderer that measured them
    int measuredGeneration_ = -1;
    int shownSize_ = 0;
    int renders_ = 0;
};

}  // namespace engine
