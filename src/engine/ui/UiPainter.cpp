#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/time/Pacing.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiFrame.h"

namespace engine {
namespace {

constexpr size_t kMaxCovers = 16;
constexpr size_t kMaxDamage = 8;
// Redrawing more than this share of the screen piecewise costs more than drawing it whole.
constexpr double kMostOfTheScreen = 0.6;

}  // namespace

UiPainter::Box UiPainter::Box::Union(const Box& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

void UiPainter::Prepare(const UiFrame& f, const Tools& t) {
    flat_.clear();
    for (size_t li : f.Order()) {
        const UiFrame::Layer& layer = f.Layers()[li];
        for (size_t i = layer.begin; i < layer.end; ++i) flat_.push_back(i);
    }
    boxes_.assign(flat_.size(), Box{});
    hidden_.assign(flat_.size(), 0);
    covers_.clear();
    Vec2 size = t.renderer.OutputSize();
    screen_ = {0, 0, ToPixel(size.x), ToPixel(size.y)};
    software_ = t.renderer.IsSoftware();
    // Back to front, so that what hides an item is known when the item is reached.
    for (size_t k = flat_.size(); k-- > 0;) {
        const UiDrawItem& item = f.Items()[flat_[k]];
        Color c = item.graphic->EffectiveColor();
        if (c.a <= 0) continue;
        UiDrawContext ctx{t.renderer, t.textures, t.texts, item.toPixels, item.local, item.pixelsPerUnit, c};
        Rect b = f.DrawnBounds(flat_[k], ctx);
        const Rect* clip = item.clip >= 0 ? &f.Clips()[item.clip] : nullptr;
        if (clip) b = Renderer::Intersect(b, *clip);
        // A pixel more all round: filtered edges and whole-pixel snapping reach that far.
        Box box{ToPixel(std::floor(b.x)) - 1, ToPixel(std::floor(b.y)) - 1, ToPixel(std::ceil(b.x + b.w)) + 1,
                ToPixel(std::ceil(b.y + b.h)) + 1};
        if (b.w <= 0 || b.h <= 0) box = {};
        boxes_[k] = box.Intersect(screen_);
        if (!software_ || boxes_[k].Empty()) continue;
        if (Covered(boxes_[k])) {
            hidden_[k] = 1;
            continue;
        }
        Rect hides;
        if (item.graphic->HidesBox(ctx, hides)) {
            if (clip) hides = Renderer::Intersect(hides, *clip);
            Box inner{ToPixel(std::ceil(hides.x)), ToPixel(std::ceil(hides.y)),
                      ToPixel(std::floor(hides.x + hides.w)), ToPixel(std::floor(hides.y + hides.h))};
            // A board's worth of cards must not crowd out the background that hides a whole window:
            // when the list is full, a larger cover takes the place of the smallest.
            if (inner.Empty()) continue;
            if (covers_.size() < kMaxCovers) {
                covers_.push_back({inner, k});
            } else {
                auto smallest = std::min_element(
                    covers_.begin(), covers_.end(),
                    [](const Cover& a, const Cover& b) { return a.box.Area() < b.box.Area(); });
                if (smallest->box.Area() < inner.Area()) *smallest = {inner, k};
            }
        }
    }
}

bool UiPainter::Covered(const Box& box, size_t below) const {
    for (const Cover& c : covers_)
        if ((below == size_t(-1) || c.owner > below) && c.box.Holds(box)) return true;
    return false;
}

void UiPainter::Paint(const UiFrame& f, const Tools& t, const Box* only) {
    Renderer& r = t.renderer;
    int clip = -1;
    for (size_t k = 0; k < flat_.size(); ++k) {
        const UiDrawItem& item = f.Items()[flat_[k]];
        if (hidden_[k]) {
            item.graphic->ReleaseDrawn();
            continue;
        }
        // Redrawing a part of the screen (or a band): what lies outside it, or what an opaque picture
        // above covers there, is left out; that test is cheaper than the colour's walk up the parents.
        if (only && (!boxes_[k].Meets(*only) || Covered(boxes_[k].Intersect(*only), k))) continue;
        Color c = item.graphic->EffectiveColor();
        if (c.a <= 0) continue;
        if (item.clip != clip) {
            if (clip >= 0) r.PopClip();
            clip = item.clip;
            if (clip >= 0) r.PushClip(f.Clips()[clip]);
        }
        UiDrawContext ctx{r, t.textures, t.texts, item.toPixels, item.local, item.pixelsPerUnit, c};
        item.graphic->Draw(ctx);
    }
    if (clip >= 0) r.PopClip();
    t.focus.Draw(r);
}

void UiPainter::Remember(const UiFrame& f, const Tools& t) {
    drawn_.clear();
    for (size_t k = 0; k < flat_.size(); ++k) {
        if (hidden_[k] || boxes_[k].Empty()) continue;
        const UiDrawItem& item = f.Items()[flat_[k]];
        // Taken after drawing: a graphic that drew at a stepped size asks for one more frame this way.
        drawn_.push_back(Drawn{item.graphic, f.Signature(item), boxes_[k]});
    }
    drawnScreen_ = screen_;
    drawnFocus_ = t.focus.Hash();
    valid_ = true;
}

void UiPainter::PaintBands(const UiFrame& f, const Tools& t, const Box& area, const Color* background,
                           bool whole) {
    Renderer& r = t.renderer;
    // Bands as wide as the area: a narrow one fits more rows, usually all of them.
    const int rows = std::max(1, r.BandRows(area.x1 - area.x0));
    for (int top = area.y0; top < area.y1; top += std::min(rows, area.y1 - top)) {
        const Box band{area.x0, top, area.x1, top + std::min(rows, area.y1 - top)};
        const Rect px{float(band.x0), float(band.y0), float(band.x1 - band.x0), float(band.y1 - band.y0)};
        r.BeginBand(band.x0, band.y0, band.x1, band.y1);
        if (whole && band == area) {
            // The whole frame at once: cleared, every item drawn, no clip.
            if (background && !Covered(screen_)) r.Clear(*background);
            Paint(f, t, nullptr);
        } else {
            r.PushClip(px);
            if (background && !Covered(band)) {
                if (whole) {
                    r.Clear(*background);  // a band of the whole frame is the whole target's width
                } else {
                    // The background, in a y-up local space that maps straight onto pixels.
                    r.DrawQuad(nullptr, {px.x, -px.y - px.h, px.w, px.h}, {1, 0, 0, -1, 0, 0}, *background);
                }
            }
            Paint(f, t, &band);
            r.PopClip();
        }
        r.ShowBand(px);
    }
}

void UiPainter::DrawAll(const UiFrame& f, const Tools& t, const Color* background) {
    Prepare(f, t);
    PaintBands(f, t, screen_, background, true);
    Remember(f, t);
}

// Whether the item's change was announced by a stepped animation over it (Pacing::ChangedOnSchedule).
bool UiPainter::OnSchedule(const UiDrawItem* item) {
    if (!item || !item->node) return false;
    for (const Node* n : Pacing::Scheduled())
        if (item->node->IsChildOf(n)) return true;
    return false;
}

void UiPainter::Damage(const UiFrame& f, std::vector<Box>& damage, bool& all) {
    unscheduled_ = false;
    // Kept from frame to frame with their capacity: a frame allocates nothing here.
    std::vector<std::pair<const Graphic*, size_t>>& before = before_;
    before.clear();
    for (size_t j = 0; j < drawn_.size(); ++j) before.emplace_back(drawn_[j].graphic, j);
    std::sort(before.begin(), before.end());
    // What was drawn last time, if it was: most items come in the order they were drawn then.
    auto drawnAs = [&](const Graphic* g, size_t next) -> size_t {
        if (next < drawn_.size() && drawn_[next].graphic == g) return next;
        auto it = std::lower_bound(before.begin(), before.end(), std::pair<const Graphic*, size_t>{g, 0});
        return it != before.end() && it->first == g ? it->second : size_t(-1);
    };
    std::vector<char>& seen = seen_;
    seen.assign(drawn_.size(), 0);
    size_t last = 0;
    bool first = true;
    for (size_t k = 0; k < flat_.size(); ++k) {
        if (hidden_[k] || boxes_[k].Empty()) continue;
        const UiDrawItem& item = f.Items()[flat_[k]];
        size_t j = drawnAs(item.graphic, first ? 0 : last + 1);
        if (j == size_t(-1)) {
            damage.push_back(boxes_[k]);
            unscheduled_ = unscheduled_ || !OnSchedule(&item);
            continue;
        }
        if (!first && j < last) {
            all = true;  // drawn in another order now: what overlaps changed places
            return;
        }
        first = false;
        last = j;
        seen[j] = 1;
        if (drawn_[j].signature != f.Signature(item) || !(drawn_[j].box == boxes_[k])) {
            damage.push_back(drawn_[j].box);
            damage.push_back(boxes_[k]);
            unscheduled_ = unscheduled_ || !OnSchedule(&item);
        }
    }
    for (size_t j = 0; j < drawn_.size(); ++j) {
        if (seen[j]) continue;
        damage.push_back(drawn_[j].box);
        unscheduled_ = true;  // gone: nothing tells what took it away
    }
}

void UiPainter::Merge(std::vector<Box>& boxes) {
    std::erase_if(boxes, [](const Box& b) { return b.Empty(); });
    // Boxes that overlap, or whose union wastes little, become one; then the closest pairs until few are
    // left (each is a pass over the items).
    for (bool merged = true; merged && boxes.size() > 1;) {
        merged = false;
        for (size_t i = 0; i < boxes.size() && !merged; ++i) {
            for (size_t j = i + 1; j < boxes.size() && !merged; ++j) {
                Box u = boxes[i].Union(boxes[j]);
                if (boxes[i].Meets(boxes[j]) || u.Area() <= boxes[i].Area() + boxes[j].Area()) {
                    boxes[i] = u;
                    boxes.erase(boxes.begin() + long(j));
                    merged = true;
                }
            }
        }
    }
    while (boxes.size() > kMaxDamage) {
        size_t bi = 0, bj = 1;
        long long best = -1;
        for (size_t i = 0; i < boxes.size(); ++i) {
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                long long waste = boxes[i].Union(boxes[j]).Area() - boxes[i].Area() - boxes[j].Area();
                if (best < 0 || waste < best) {
                    best = waste;
                    bi = i;
                    bj = j;
                }
            }
        }
        boxes[bi] = boxes[bi].Union(boxes[bj]);
        boxes.erase(boxes.begin() + long(bj));
    }
}

bool UiPainter::DrawChanged(const UiFrame& f, const Tools& t, Color background, std::vector<Rect>& shown) {
    shown.clear();
    Prepare(f, t);
    bool all = !valid_ || !(drawnScreen_ == screen_) || drawnFocus_ != t.focus.Hash();
    unscheduled_ = true;
    std::vector<Box>& damage = damage_;
    damage.clear();
    if (!all) Damage(f, damage, all);
    if (all) unscheduled_ = true;
    if (!all) {
        Merge(damage);
        if (damage.empty()) return false;
        long long area = 0;
        for (const Box& d : damage) area += d.Area();
        all = double(area) > kMostOfTheScreen * double(screen_.Area());
    }
    if (all) {
        PaintBands(f, t, screen_, &background, true);
        shown.push_back({0, 0, float(screen_.x1), float(screen_.y1)});
    } else {
        for (const Box& d : damage) {
            PaintBands(f, t, d, &background, false);
            shown.push_back({float(d.x0), float(d.y0), float(d.x1 - d.x0), float(d.y1 - d.y0)});
        }
    }
    Remember(f, t);
    return true;
}

}  // namespace engine
