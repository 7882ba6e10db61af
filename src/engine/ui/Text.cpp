/*
 * Turns a label's text and style into a rendered block and draws it within the node's rect. Draw
 * and DrawnBounds both go through Prepare, which picks the scale, finds the font size if bestFit
 * is set, and renders again only when text, style, text renderer or renderer generation differ
 * from the kept block. While the scale is changing it uses coarse scale steps and clears exact_,
 * then renders sharply once the scale rests.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/scene/DumpWriter.h"
#include "engine/time/Time.h"
#include "engine/ui/HashMix.h"
#include "engine/ui/UiFields.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

const bool kRegistered = RegisterComponent<Text>("Text", [](auto& t) {
    GraphicFields(t);
    t.Field("text", &Text::text);
    t.Field("fontSize", &Text::fontSize);
    t.Field("alignment", &Text::alignment);
    t.Field("wrap", &Text::wrap);
    t.Field("bold", &Text::bold);
    t.Field("lineSpacing", &Text::lineSpacing);
    t.Field("bestFit", &Text::bestFit);
    t.Field("minSize", &Text::minSize);
    t.Field("maxSize", &Text::maxSize);
    t.Field("font", &Text::font);
});

// Scales in steps of a third of an octave, used while a label's scale is changing.
float Stepped(float ppu) {
    // A zoom then passes through few distinct sizes, each about 1.26 times the last, instead of
    // rendering anew every frame: 1.1 becomes 1, and 1.2 becomes 1.26.
    return std::exp2(std::round(std::log2(ppu) * 3.0f) / 3.0f);
}

// Anchors are numbered row by row, three to a row: 5 is column 2 and row 1, so right and middle.
TextAlign HorizontalOf(TextAnchor a) {
    int col = static_cast<int>(a) % 3;
    return col == 0 ? TextAlign::Left : col == 1 ? TextAlign::Center : TextAlign::Right;
}

TextVAlign VerticalOf(TextAnchor a) {
    int row = static_cast<int>(a) / 3;
    return row == 0 ? TextVAlign::Top : row == 1 ? TextVAlign::Middle : TextVAlign::Bottom;
}

}  // namespace

TextStyle Text::StyleFor(const UiDrawContext& ctx, int designSize, int fontSet, float ppu) const {
    TextStyle style;
    style.pixelSize = std::max(1, int(std::lround(designSize * ppu)));
    style.bold = bold;
    // A width of 0 stands for no wrapping, so a wrapped label keeps at least 1 pixel.
    style.wrapWidth = wrap ? std::max(1, int(std::floor(ctx.local.w * ppu + 0.5f))) : 0;
    style.align = HorizontalOf(alignment);
    style.lineSpacing = lineSpacing;
    style.fontSet = fontSet;
    if (ctx.renderer.IsSoftware()) {
        // Tinted copies are slow there: the label's colour goes into the texture, its alpha stays a tint.
        auto ch = [](float v) { return uint32_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        style.rgb = ch(ctx.color.r) << 16 | ch(ctx.color.g) << 8 | ch(ctx.color.b);
    }
    return style;
}

// Binary search for the largest size in the range whose block fits the rect, relying on larger
// sizes not measuring smaller. For 10 to 40 it tries 25, then 17 if that was too big or 33 if it
// fitted. The smallest size is returned even when it does not fit.
int Text::FitSize(const UiDrawContext& ctx, int fontSet, float ppu) {
    Vec2 rect{ctx.local.w, ctx.local.h};
    // Everything the search depends on besides the text, the rect and the scale: the style but its size
    // (wrapping, boldness, line spacing, fonts), and the range searched.
    const TextStyle unsized = StyleFor(ctx, 0, fontSet, ppu);
    if (fitText_ == text && fitRect_ == rect && fitPpu_ == ppu && fitStyle_ == unsized &&
        fitRange_ == std::pair{minSize, maxSize})
        return fitResult_;
    const int generation = UiSystem::Get().RendererGeneration();
    // Measurements hold for one text, text renderer and generation. The rect is not part of this
    // check because the wrap width is in each style, so a change of height alone reuses them all.
    if (fitText_ != text || measuredOwner_ != &ctx.texts || measuredGeneration_ != generation ||
        measured_.size() >= kMaxMeasured) {
        measured_.clear();
        measuredOwner_ = &ctx.texts;
        measuredGeneration_ = generation;
    }
    int lo = std::max(1, minSize), hi = std::max(lo, maxSize), best = lo;
    // Half a pixel of slack keeps rounding from rejecting a size that just fits.
    float maxW = rect.x * ppu + 0.5f, maxH = rect.y * ppu + 0.5f;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        const TextStyle style = StyleFor(ctx, mid, fontSet, ppu);
        // Styles carry the size in pixels, so design sizes that round to the same pixel size share
        // one measurement.
        auto m = std::find_if(measured_.begin(), measured_.end(),
                              [&style](const Measured& x) { return x.style == style; });
        if (m == measured_.end()) {
            TextBlock b = ctx.texts.Measure(text, style);
            measured_.push_back(Measured{style, b.width, b.height});
            m = measured_.end() - 1;
        }
        if (m->width <= maxW && m->height <= maxH) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    fitText_ = text;
    fitRect_ = rect;
    fitPpu_ = ppu;
    fitStyle_ = unsized;
    fitRange_ = {minSize, maxSize};
    fitResult_ = best;
    return best;
}

bool Text::Prepare(const UiDrawContext& ctx) {
    exact_ = true;  // nothing drawn asks for nothing more
    if (text.empty() || ctx.local.w <= 0 || ctx.local.h <= 0 || ctx.pixelsPerUnit <= 0) return false;
    int fontSet = ctx.texts.FontSetFor(font);
    if (fontSet < 0) return false;  // logged once by the text renderer

    int64_t frame = Time::frameCount();
    if (frame != ppuFrame_) {  // decided once a frame, however often it is drawn in it
        // The first drawing counts as still and is rendered exactly. Since lastPpu_ is updated on
        // every call, a second draw in the same frame would always look still; keeping the frame's
        // decision avoids that.
        stillThisFrame_ =
            !block_ || std::fabs(ctx.pixelsPerUnit - lastPpu_) <= 1e-4f * std::max(1.0f, lastPpu_);
        ppuFrame_ = frame;
    }
    lastPpu_ = ctx.pixelsPerUnit;
    exact_ = stillThisFrame_;
    float ppu = exact_ ? ctx.pixelsPerUnit : Stepped(ctx.pixelsPerUnit);

    int size = bestFit ? FitSize(ctx, fontSet, ppu) : fontSize;
    shownSize_ = size;
    if (size * ppu < 1.5f) return false;  // smaller than a pixel or two: nothing to see
    TextStyle style = StyleFor(ctx, size, fontSet, ppu);
    int generation = UiSystem::Get().RendererGeneration();
    if (!block_ || blockText_ != text || !(blockStyle_ == style) || blockOwner_ != &ctx.texts ||
        blockGeneration_ != generation) {
        int before = ctx.texts.RenderCount();
        block_ = ctx.texts.Render(text, style);
        // Counts only calls that made the text renderer do a new rendering.
        if (ctx.texts.RenderCount() != before) ++renders_;
        blockText_ = text;
        blockStyle_ = style;
        blockOwner_ = &ctx.texts;
        blockGeneration_ = generation;
    }
    // Kept even when the block is reused, as placing the block needs the scale it was made for.
    blockPpu_ = ppu;
    return true;
}

void Text::Draw(const UiDrawContext& ctx) {
    if (!Prepare(ctx)) return;
    Color tint = ctx.color;
    // Tinting again would multiply the colour in twice. Alpha was never put into the texture and
    // still has to be applied.
    if (blockStyle_.rgb != 0xFFFFFF) tint = {1, 1, 1, ctx.color.a};  // the colour is in the texture already
    TextRenderer::Draw(ctx.renderer, *block_, ctx.local, blockStyle_.align, VerticalOf(alignment), blockPpu_,
                       ctx.toPixels, tint);
}

// Uses the same prepared block as Draw, so the bounds match what is drawn. With nothing to draw,
// the node's own rect is the answer.
Rect Text::DrawnBounds(const UiDrawContext& ctx) {
    Rect rect = Renderer::PixelBounds(ctx.local, ctx.toPixels);
    if (!Prepare(ctx) || !block_->texture) return rect;
    // A block may reach past the rect (a text wider than its box, not wrapped).
    Rect placed =
        TextRenderer::Place(*block_, ctx.local, blockStyle_.align, VerticalOf(alignment), blockPpu_);
    Rect b = Renderer::PixelBounds(placed, ctx.toPixels);
    float x0 = std::min(rect.x, b.x), y0 = std::min(rect.y, b.y);
    float x1 = std::max(rect.x + rect.w, b.x + b.w), y1 = std::max(rect.y + rect.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

size_t Text::ContentHash() const {
    size_t h = textHash_.Of(text);
    h = HashMix(h, size_t(fontSize));
    // The nine anchors, 0 to 8, fit in the low four bits, so the three flags above them do not
    // overlap.
    h = HashMix(h, size_t(alignment) | size_t(wrap) << 4 | size_t(bold) << 5 | size_t(bestFit) << 6);
    h = HashMix(h, size_t(minSize) << 16 | size_t(maxSize));
    h = HashMix(h, HashBits(lineSpacing));
    if (!font.empty()) h = HashMix(h, fontHash_.Of(font));
    return h;
}

void Text::DumpState(DumpWriter& out) const {
    out.Field("text", text);
}

}  // namespace engine
