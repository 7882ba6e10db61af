#pragma once
// UiPainter: draws the frame that UiSystem built, for UiSystem, in one of two ways:
//   DrawAll      every item, in drawing order;
//   DrawChanged  only the pixels that changed since the last frame it drew. Items are matched with what
//                was drawn then by their graphic; one that moved, changed, came or went adds its old and its
//                new bounds to the damage, which is merged into a few rects, cleared to the background and
//                drawn again under a clip. A forced redraw, a new drawing order, a moved focus frame or
//                damage over most of the screen draws everything.
// Either way it draws in the renderer's bands (Renderer::BandRows: a window shown straight from a small
// buffer), as wide as what is drawn, each band drawn, clipped to, and handed to the renderer to show
// before the next; a target kept whole is one band.
// The target must keep its pixels between frames (SoftRenderer does; a GPU backbuffer does not, so the app
// uses DrawChanged only with the software renderer).
//
// On a software renderer it also leaves out the items that an opaque picture drawn later hides completely
// (and tells them, so they may let go of their rasters), and does not clear the background under such a
// picture. Main thread only; it keeps no pointer to a graphic past a frame except to compare addresses.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/scene/Math.h"

namespace engine {

class Renderer;
class TextureCache;
class TextRenderer;
class FocusNavigator;
class Graphic;
class UiFrame;
struct UiDrawItem;

class UiPainter {
public:
    struct Tools {
        Renderer& renderer;
        TextureCache& textures;
        TextRenderer& texts;
        FocusNavigator& focus;
    };

    // Draws every item; clears to `*background` first (where no opaque picture covers) when given.
    void DrawAll(const UiFrame& frame, const Tools& tools, const Color* background);
    // Draws what changed and puts the pixel rects drawn in `shown` (the whole target when all of it was
    // drawn). False, with nothing drawn, when nothing changed.
    bool DrawChanged(const UiFrame& frame, const Tools& tools, Color background, std::vector<Rect>& shown);
    // The next DrawChanged draws everything (the target's pixels can no longer be trusted).
    void Forget() { valid_ = false; }
    // Whether every change the last DrawChanged drew lies under a node that a stepped animation noted with
    // Pacing::ChangedOnSchedule (false after drawing everything).
    bool ChangesWereScheduled() const { return !unscheduled_; }

private:
    // Tested for every item against every cover and band: inlined even where built for size.
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        [[gnu::always_inline]] bool Empty() const { return x1 <= x0 || y1 <= y0; }
        [[gnu::always_inline]] long long Area() const {
            return Empty() ? 0 : (long long)(x1 - x0) * (y1 - y0);
        }
        [[gnu::always_inline]] bool Meets(const Box& o) const {
            return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
        }
        [[gnu::always_inline]] bool Holds(const Box& o) const {
            return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1;
        }
        Box Union(const Box& o) const;
        [[gnu::always_inline]] Box Intersect(const Box& o) const {
            return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
        }
        bool operator==(const Box&) const = default;
    };
    struct Drawn {
        const Graphic* graphic;
        size_t signature;
        Box box;
    };
    struct Cover {
        Box box;
        size_t owner;  // index into flat_ of the item that fills it
    };

    // Bounds and hidden items of this frame, back to front.
    void Prepare(const UiFrame& frame, const Tools& tools);
    void Paint(const UiFrame& frame, const Tools& tools, const Box* only);
    // Draws `area` band by band, cleared first to `*background` where no opaque picture covers it (when
    // given); `whole`: the area is the screen, cleared as a whole frame is.
    void PaintBands(const UiFrame& frame, const Tools& tools, const Box& area, const Color* background,
                    bool whole);
    void Remember(const UiFrame& frame, const Tools& tools);
    // Whether an opaque picture drawn after item `below` fills all of `box` (any picture: `below` = npos).
    bool Covered(const Box& box, size_t below = size_t(-1)) const;
    void Damage(const UiFrame& frame, std::vector<Box>& damage, bool& all);
    static bool OnSchedule(const UiDrawItem* item);
    static void Merge(std::vector<Box>& boxes);

    std::vector<size_t> flat_;   // item indices in drawing order
    std::vector<Box> boxes_;     // per flat_ entry: the pixels it may touch (empty: draws nothing)
    std::vector<char> hidden_;   // per flat_ entry: hidden under an opaque picture drawn later
    std::vector<Cover> covers_;  // boxes that opaque pictures fill completely
    Box screen_;
    bool software_ = false;

    std::vector<Drawn> drawn_;  // what the target shows, in drawing order
    Box drawnScreen_;
    size_t drawnFocus_ = 0;
    bool valid_ = false;
    bool unscheduled_ = true;
    // Scratch of DrawChanged, kept for its capacity.
    std::vector<std::pair<const Graphic*, size_t>> before_;  // drawn_ by graphic, sorted by address
    std::vector<char> seen_;
    std::vector<Box> damage_;
};

}  // namespace engine
