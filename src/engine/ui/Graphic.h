#pragma once
// Graphic: the base of everything the UI draws (Image, RawImage, Text). A graphic fills its node's rect;
// it has a colour with alpha (the Tintable that colour and alpha tweens drive; values outside 0..1 are
// clamped when drawn) and a raycast-target flag: only raycast-target graphics of active nodes are hit by
// the pointer (an invisible full-screen Image with alpha 0 still blocks taps, which input blockers rely on).
//
// Widgets tint a graphic without touching its colour: a button's pressed tint (`SetStateTint`) and a
// toggle's check mark fade (`SetWidgetAlpha`) multiply in when it is drawn, so a colour tween and a
// pressed button do not fight over one value.
#include <cstddef>

#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Tintable.h"
#include "engine/ui/UiKind.h"

namespace engine {

class TextureCache;
class TextRenderer;

// What a graphic gets to draw itself with. `local` is the node's rect (y up, design units of the node);
// `toPixels` maps it onto the target; `pixelsPerUnit` is the vertical scale of that mapping.
struct UiDrawContext {
    Renderer& renderer;
    TextureCache& textures;
    TextRenderer& texts;
    const Affine2D& toPixels;
    Rect local;
    float pixelsPerUnit = 1;
    Color color;  // colour × state tint × widget alpha, clamped to 0..1
};

class Graphic : public Component, public Tintable {
public:
    Graphic() { SetKindTag(uint8_t(UiKind::Graphic)); }

    Color color = Color::White();
    bool raycastTarget = true;

    Color GetTint() const override { return color; }
    void SetTint(Color c) override { color = c; }
    void SetColor(Color c) { color = c; }
    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    Color stateTint() const { return stateTint_; }
    void SetStateTint(Color c) { stateTint_ = c; }
    float widgetAlpha() const { return widgetAlpha_; }
    void SetWidgetAlpha(float a) { widgetAlpha_ = a; }
    // The colour it draws with (asked for each graphic by every pass of every frame: inline).
    [[gnu::always_inline]] Color EffectiveColor() const {
        Color c = color * stateTint_;
        return {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(c.a) * Clamp01(widgetAlpha_)};
    }

    // Draws the graphic; called by UiSystem for graphics of active nodes under a canvas.
    virtual void Draw(const UiDrawContext& ctx) = 0;
    // A hash of what it shows besides colour and placement (text, picture), so that UiSystem can tell
    // whether a frame would look different from the last one drawn. It must not change while the graphic
    // draws (a frame's hashes are taken once, before it is drawn).
    virtual size_t ContentHash() const { return 0; }
    // True when it last drew at a stepped size while moving and a sharper drawing is due once it holds
    // still: the frame then counts as changed in every frame, so the one after it stops is drawn too.
    // May change while it draws (asked again after drawing).
    virtual bool WantsAnotherFrame() const { return false; }
    // Whether a point in local space (y up) hits it; `rect` is the node's rect. Default: inside the rect.
    virtual bool HitTest(Vec2 local, const Rect& rect) const;

    // Where it lies, when what it draws depends only on whole pixels there: a hash of that placement, so a
    // move of a fraction of a pixel that draws the same pixels is no change (a countdown bar that
    // shrinks a little every step). False when the exact transform and rect matter (the default).
    virtual bool SnappedPlacement(const Affine2D& toPixels, const Rect& local, size_t& hash) const {
        (void)toPixels, (void)local, (void)hash;
        return false;
    }
    // For redrawing only what changed (UiSystem), asked right before a frame is drawn:
    // the pixel bounds of what Draw puts on the target (default: the rect's bounds);
    virtual Rect DrawnBounds(const UiDrawContext& ctx);
    // the pixel box it hides completely when drawn (an opaque picture or fill over its whole rect), on
    // a software renderer, where not drawing what is hidden saves real time; false when it hides nothing;
    virtual bool HidesBox(const UiDrawContext& ctx, Rect& pixels);
    // and that it is hidden under others, so it may let go of what it keeps for drawing.
    virtual void ReleaseDrawn() {}

private:
    [[gnu::always_inline]] static float Clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

    Color stateTint_ = Color::White();
    float widgetAlpha_ = 1;
};

}  // namespace engine
