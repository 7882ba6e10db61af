/*
 * Turns UTF-8 text into textures and draws them. Render looks the text and style up in a cache and
 * on a miss calls Layout, which wraps the text, renders runs of one font as surfaces, and joins
 * them on shared baselines into one texture. Measure wraps the same way but renders nothing. Font
 * sets are named by index, with the default set at 0 and others added by FontSetFor. EndFrame
 * advances the frame counter that cache ages are counted in, so it has to be called once a frame.
 */
#include "engine/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/render/Utf8.h"

namespace engine {
namespace {

// Above this many entries EndFrame sweeps on each call rather than on every 60th; above four times
// as many, 1024, age no longer protects a block that nobody holds.
constexpr size_t kCacheSoftLimit = 256;
constexpr unsigned kKeepFrames = 120;

// U+3000 is the ideographic space, which ends a word and is trimmed like an ordinary one.
bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Ideographic punctuation that must not start a line.
bool NoBreakBefore(char32_t c) {
    switch (c) {
        case 0x3001:
        case 0x3002:
        case 0xFF0C:
        case 0xFF01:
        case 0xFF1F:
        case 0xFF09:
        case 0x300D:
        case 0x300F:
        case 0xFF1A:
        case 0xFF1B:
        case 0x30FC:
            return true;
        default:
            return false;
    }
}

// Wrapping measures lines after this trim, so a space that overhangs the wrap width does not push
// its word to the next line.
std::u32string_view TrimEnd(std::u32string_view s) {
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Pieces of a paragraph between break opportunities: a word with its trailing spaces, or one ideograph.
std::vector<std::u32string_view> Tokens(std::u32string_view para) {
    std::vector<std::u32string_view> out;
    size_t start = 0;
    for (size_t i = 0; i < para.size(); ++i) {
        char32_t c = para[i];
        bool last = i + 1 == para.size();
        char32_t next = last ? 0 : para[i + 1];
        // No break is made before a space, so "ab  cd" gives "ab  " and "cd". Between ideographs a
        // break is allowed unless closing punctuation or a mark follows, so two ideographs and
        // U+3002 give two tokens, the second holding the full stop. The last character closes a
        // token, so the tokens joined together are the whole paragraph.
        bool breakAfter = last || (IsSpace(c) && !IsSpace(next)) ||
                          ((FontSet::IsCjk(c) || FontSet::IsCjk(next)) && !IsSpace(next) &&
                           !NoBreakBefore(next) && !FontSet::IsMark(next));
        if (breakAfter) {
            out.push_back(para.substr(start, i + 1 - start));
            start = i + 1;
        }
    }
    return out;
}

}  // namespace

// Index 0 exists from the start but stays empty until SetFor first needs it.
TextRenderer::TextRenderer(Renderer& renderer) : renderer_(&renderer) {
    sets_.push_back(std::make_unique<FontSet>());
}

FontSet* TextRenderer::SetFor(const TextStyle& style) {
    // The flag is set before loading, so a failed attempt is not repeated for each text. Fonts
    // already present in set 0 keep the defaults out.
    if (!fontsLoaded_) {
        fontsLoaded_ = true;
        if (sets_[0]->Count() == 0) sets_[0]->AddDefaults();
    }
    // The -1 that FontSetFor gives for a font it could not load ends here as null, and the text
    // then lays out as an empty block.
    if (style.fontSet < 0 || style.fontSet >= int(sets_.size())) return nullptr;
    FontSet* set = sets_[style.fontSet].get();
    return set->Count() > 0 ? set : nullptr;
}

int TextRenderer::FontSetFor(std::string_view fontPath) {
    if (fontPath.empty()) return 0;
    if (auto it = setByPath_.find(std::string(fontPath)); it != setByPath_.end()) return it->second;
    // A failure is remembered under its path as -1, so the file is not searched for, nor the error
    // logged, again.
    int index = -1;
    auto file = FontSet::Locate(fontPath);
    auto set = std::make_unique<FontSet>();
    if (!file) {
        Log::Error("font not found: " + std::string(fontPath));
    } else if (set->Add(*file)) {
        // The packaged fonts stay behind it, for the glyphs it lacks.
        TextStyle plain;
        // Order matters: the requested font was added first and stays font 0, whose metrics set
        // the line height, while the base fonts follow as fallbacks.
        if (FontSet* base = SetFor(plain))
            for (int i = 0; i < base->Count(); ++i) set->Add(base->File(i));
        index = int(sets_.size());
        sets_.push_back(std::move(set));
    }
    setByPath_.emplace(std::string(fontPath), index);
    return index;
}

size_t TextRenderer::Hash::operator()(const KeyView& k) const {
    size_t h = std::hash<std::string_view>{}(k.text);
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(size_t(k.style->pixelSize));
    mix(size_t(k.style->wrapWidth));
    // Bold takes bit 0 and the alignment the bits above it, so the two cannot overlap.
    mix(size_t(k.style->bold) | size_t(k.style->align) << 1);
    mix(std::hash<float>{}(k.style->lineSpacing));
    mix(size_t(k.style->fontSet));
    mix(size_t(k.style->rgb));
    return h;
}

// Returns the cached block and marks it used in this frame. Only a miss builds the Key with its
// own string. Empty blocks are cached too, so text that failed to lay out is not tried again until
// its entry is dropped.
std::shared_ptr<const TextBlock> TextRenderer::Render(std::string_view utf8, const TextStyle& style) {
    auto it = cache_.find(KeyView{utf8, &style});
    if (it != cache_.end()) {
        it->second.lastUsed = frame_;
        return it->second.block;
    }
    std::shared_ptr<const TextBlock> block = Layout(utf8, style);
    cache_.emplace(Key{std::string(utf8), style}, Entry{block, frame_});
    return block;
}

void TextRenderer::EndFrame() {
    ++frame_;
    if (cache_.size() <= kCacheSoftLimit && frame_ % 60 != 0) return;
    for (auto it = cache_.begin(); it != cache_.end();) {
        // One reference is the cache's own; more means a caller still keeps the block. Dropping it
        // would make the next equal request render a second copy.
        bool held = it->second.block.use_count() > 1;
        bool stale = frame_ - it->second.lastUsed > kKeepFrames;
        // The size is read again for each entry, so eviction by size stops once the cache is back
        // to 1024, while stale entries go on being dropped.
        if (!held && (stale || cache_.size() > 4 * kCacheSoftLimit))
            it = cache_.erase(it);
        else
            ++it;
    }
}

std::vector<std::u32string> TextRenderer::Wrap(std::u32string_view text, const TextStyle& style) {
    std::vector<std::u32string> lines;
    FontSet* set = SetFor(style);
    size_t start = 0;
    // The bound includes text.size(), so text ending in a newline gets an empty last line, and
    // "a\n" makes two lines.
    while (start <= text.size()) {
        size_t nl = text.find(U'\n', start);
        if (nl == std::u32string_view::npos) nl = text.size();
        std::u32string_view para = text.substr(start, nl - start);
        // Drops the carriage return of a CRLF line end, which would otherwise be measured and
        // drawn.
        if (!para.empty() && para.back() == U'\r') para.remove_suffix(1);
        start = nl + 1;
        if (style.wrapWidth <= 0) {
            lines.emplace_back(TrimEnd(para));
            continue;
        }
        std::u32string line;
        bool emitted = false;
        auto fits = [&](std::u32string_view s) {
            // Without a font set everything fits, and only newlines break the text.
            return !set || set->MeasureLine(TrimEnd(s), style.pixelSize, style.bold) <= style.wrapWidth;
        };
        for (std::u32string_view tok : Tokens(para)) {
            std::u32string candidate = line + std::u32string(tok);
            if (fits(candidate)) {
                line = std::move(candidate);
                continue;
            }
            // A line of nothing but spaces is not emitted; if the next token fits by itself, it
            // replaces them.
            if (!TrimEnd(line).empty()) {
                lines.emplace_back(TrimEnd(line));
                emitted = true;
                line.clear();
            }
            if (fits(tok)) {
                line = std::u32string(tok);
                continue;
            }
            // A word wider than the whole width: cut it where it overflows, at least one character a line.
            for (char32_t c : tok) {
                std::u32string more = line + c;
                // An empty line accepts any character, so the loop advances even when the width is
                // less than one glyph. Spaces may overhang, and marks stay with the character they
                // belong to.
                if (!line.empty() && !IsSpace(c) && !FontSet::IsMark(c) && !fits(more)) {
                    lines.emplace_back(TrimEnd(line));
                    emitted = true;
                    line.assign(1, c);
                } else {
                    line = std::move(more);
                }
            }
        }
        // A blank paragraph emitted nothing, so it adds one empty line here and keeps its height
        // in the block.
        if (!TrimEnd(line).empty() || !emitted) lines.emplace_back(TrimEnd(line));
        if (nl == text.size()) break;
    }
    return lines;
}

std::shared_ptr<const TextBlock> TextRenderer::Layout(std::string_view utf8, const TextStyle& style) {
    auto block = std::make_shared<TextBlock>();
    if (utf8.empty()) return block;
    FontSet* set = SetFor(style);
    if (!set) return block;
    FontSet& fonts = *set;
    ++renders_;

    std::vector<std::u32string> lines = Wrap(Utf8::Decode(utf8), style);
    struct Piece {
        SDL_Surface* surface;
        int ascent;
    };
    struct Line {
        std::vector<Piece> pieces;  // in visual order, left to right
        int width = 0;
    };
    std::vector<Line> laid(lines.size());
    int ascent = 0, descent = 0;
    // The main font's metrics are the minimum for the block, so lines without glyphs still have
    // height.
    TTF_Font* main = fonts.Sized(0, style.pixelSize, style.bold);
    if (main) {
        ascent = TTF_FontAscent(main);
        // SDL_ttf reports the descent as a negative number; it is held as a positive distance
        // below the baseline.
        descent = -TTF_FontDescent(main);
    }
    const SDL_Color ink{Uint8(style.rgb >> 16), Uint8(style.rgb >> 8), Uint8(style.rgb), 255};
    for (size_t li = 0; li < lines.size(); ++li) {
        std::u32string_view text = lines[li];
        Line& line = laid[li];
        for (const TextRun& run : fonts.SplitRuns(text)) {
            TTF_Font* font = fonts.Sized(run.font, style.pixelSize, style.bold);
            if (!font) continue;
            FontSet::PrepareRun(font, run.rtl);
            std::string part = Utf8::Encode(text.substr(run.begin, run.end - run.begin));
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, part.c_str(), ink);
            // A run that fails to render adds no width, and the pieces around it close up.
            if (!s) continue;
            ascent = std::max(ascent, TTF_FontAscent(font));
            descent = std::max(descent, -TTF_FontDescent(font));
            line.pieces.push_back({s, TTF_FontAscent(font)});
            line.width += s->w;
        }
        // Pieces were gathered in text order; in a right-to-left line the first run belongs at the
        // right end.
        if (FontSet::IsRtlLine(text)) std::reverse(line.pieces.begin(), line.pieces.end());
    }

    int lineHeight = std::max(1, ascent + descent);
    int skip = main ? std::max(lineHeight, TTF_FontLineSkip(main)) : lineHeight;
    // With ascent 20, descent 5, a font line skip of 28 and spacing 1.2, the step is 33.6 rounded
    // to 34. Three lines are then 25 + 2 * 34 = 93 high, as the last line needs no gap after it.
    int step = std::max(1, int(std::lround(skip * style.lineSpacing)));
    int width = 0;
    for (const Line& l : laid) width = std::max(width, l.width);
    int height = lineHeight + step * (int(laid.size()) - 1);
    block->width = width;
    block->height = height;
    block->lines = int(laid.size());

    // Text of only blank lines has no width: it keeps its height and line count but gets no
    // texture, and Draw skips it.
    if (width > 0 && height > 0) {
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (out) {
            // Transparent ink, so that blended glyph edges keep the ink's colour.
            SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, ink.r, ink.g, ink.b, 0));
            for (size_t li = 0; li < laid.size(); ++li) {
                const Line& l = laid[li];
                // This aligns lines against the widest one; Place later aligns the whole block in
                // its rectangle.
                int x = style.align == TextAlign::Left     ? 0
                        : style.align == TextAlign::Center ? (width - l.width) / 2
                                                           : width - l.width;
                // Fonts in a line share this baseline: with a block ascent of 20, a piece whose
                // ascent is 15 starts 5 pixels lower.
                int baseline = int(li) * step + ascent;
                for (const Piece& p : l.pieces) {
                    SDL_Rect dst{x, baseline - p.ascent, p.surface->w, p.surface->h};
                    SDL_SetSurfaceBlendMode(p.surface, SDL_BLENDMODE_BLEND);
                    SDL_BlitSurface(p.surface, nullptr, out, &dst);
                    x += p.surface->w;
                }
            }
            block->texture = renderer_->CreateTexture(out);
            SDL_FreeSurface(out);
        } else {
            Log::Error(std::string("text surface failed: ") + SDL_GetError());
        }
    }
    // The pieces own their surfaces until here, so an early return added above would leak them.
    for (Line& l : laid)
        for (Piece& p : l.pieces) SDL_FreeSurface(p.surface);
    return block;
}

// Reads font 0 alone. Without it the metrics stay 0 and the line height is taken as 1, so the step
// is at least 1.
void TextRenderer::LineMetrics(FontSet& fonts, const TextStyle& style, int& ascent, int& descent, int& step) {
    ascent = descent = 0;
    TTF_Font* main = fonts.Sized(0, style.pixelSize, style.bold);
    if (main) {
        ascent = TTF_FontAscent(main);
        descent = -TTF_FontDescent(main);
    }
    int lineHeight = std::max(1, ascent + descent);
    int skip = main ? std::max(lineHeight, TTF_FontLineSkip(main)) : lineHeight;
    step = std::max(1, int(std::lround(skip * style.lineSpacing)));
}

// Wraps and measures on each call, without using the cache or creating surfaces. Empty text or a
// missing font set gives a default block.
TextBlock TextRenderer::Measure(std::string_view utf8, const TextStyle& style) {
    TextBlock out;
    if (utf8.empty()) return out;
    FontSet* set = SetFor(style);
    if (!set) return out;
    std::vector<std::u32string> lines = Wrap(Utf8::Decode(utf8), style);
    int ascent = 0, descent = 0, step = 1;
    LineMetrics(*set, style, ascent, descent, step);
    for (const auto& l : lines)
        out.width = std::max(out.width, set->MeasureLine(l, style.pixelSize, style.bold));
    // The fallback fonts may reach higher or lower than the main one; Layout allows for that, so do the same.
    for (const auto& l : lines) {
        for (const TextRun& run : set->SplitRuns(l)) {
            if (TTF_Font* f = set->Sized(run.font, style.pixelSize, style.bold)) {
                ascent = std::max(ascent, TTF_FontAscent(f));
                descent = std::max(descent, -TTF_FontDescent(f));
            }
        }
    }
    out.lines = int(lines.size());
    out.height = std::max(1, ascent + descent) + step * (out.lines - 1);
    return out;
}

// The y axis points up here: in a rectangle 100 high at y = 0, a block 40 high sits at y = 60 for
// Top and 0 for Bottom. A block larger than the rectangle is not clipped or shrunk, it sticks out.
Rect TextRenderer::Place(const TextBlock& block, const Rect& local, TextAlign align, TextVAlign valign,
                         float pixelsPerUnit) {
    float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 1.0f;
    float w = block.width / ppu, h = block.height / ppu;
    float x = align == TextAlign::Left     ? local.x
              : align == TextAlign::Center ? local.x + (local.w - w) * 0.5f
                                           : local.x + local.w - w;
    float y = valign == TextVAlign::Top      ? local.y + local.h - h
              : valign == TextVAlign::Middle ? local.y + (local.h - h) * 0.5f
                                             : local.y;
    return {x, y, w, h};
}

void TextRenderer::Draw(Renderer& renderer, const TextBlock& block, const Rect& local, TextAlign align,
                        TextVAlign valign, float pixelsPerUnit, const Affine2D& toPixels, Color color) {
    if (!block.texture) return;
    Rect r = Place(block, local, align, valign, pixelsPerUnit);
    Affine2D m = toPixels;
    if (std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f) {
        // Unrotated: move the block onto whole pixels so its glyphs are not resampled.
        Vec2 topLeft = m.Apply({r.x, r.y + r.h});
        // Only the translation changes: a corner at (10.3, 20.6) moves by -0.3 and +0.4 to (10,
        // 21). Texels match pixels one to one only if pixelsPerUnit equals the scale in toPixels.
        m.tx += std::round(topLeft.x) - topLeft.x;
        m.ty += std::round(topLeft.y) - topLeft.y;
    }
    renderer.DrawQuad(block.texture.get(), r, m, color);
}

}  // namespace engine
