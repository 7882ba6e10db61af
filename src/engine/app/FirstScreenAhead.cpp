#include "engine/app/FirstScreenAhead.h"

#include <optional>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/render/RasterAhead.h"
#include "engine/render/SvgRaster.h"
#include "engine/scene/Node.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

// The node fills its parent exactly: stretched from corner to corner, not moved, turned or scaled.
bool Fills(const Node& n) {
    const RectTransform* r = n.rectOrNull();
    if (!r) return false;
    Vec3 p = n.localPosition(), s = n.localScale();
    return r->anchorMin.x == 0 && r->anchorMin.y == 0 && r->anchorMax.x == 1 && r->anchorMax.y == 1 &&
           r->sizeDelta.x == 0 && r->sizeDelta.y == 0 && p.x == 0 && p.y == 0 && s.x == 1 && s.y == 1 &&
           n.localEulerAngles().z == 0;
}

// Where the picture's file is, as the texture cache finds it; the source when it is an SVG.
std::optional<std::string> SvgSource(const std::string& path) {
    auto file = Resources::Find(path, {".png", ".jpg", ".svg"});
    if (!file || file->extension() != ".svg") return std::nullopt;
    return Resources::ReadFile(*file, SvgRaster::kMaxSourceBytes);
}

void Collect(const Node& n, int w, int h, std::vector<FirstScreenAhead::Picture>& out) {
    if (!n.activeSelf() || !Fills(n)) return;
    std::vector<Image*> images;
    n.GetComponents<Image>(images);
    for (const Image* image : images) {
        if (!image->enabled() || !image->fillCrop || image->sprite.empty()) continue;
        auto source = SvgSource(image->sprite);
        float box[4];
        if (!source || !SvgRaster::ViewBoxOnly(*source, box)) continue;
        Vec2 size = Image::CoverPixels({box[2], box[3]}, {float(w), float(h)});
        out.push_back({image->sprite, int(size.x), int(size.y)});
    }
    for (size_t i = 0; i < n.ChildCount(); ++i) Collect(*n.GetChild(i), w, h, out);
}

}  // namespace

std::vector<FirstScreenAhead::Picture> FirstScreenAhead::Plan(const Node& tree, int w, int h) {
    std::vector<Picture> out;
    if (w > 0 && h > 0) Collect(tree, w, h, out);
    return out;
}

void FirstScreenAhead::Start(const std::vector<std::string>& templates, int w, int h) {
    for (const std::string& name : templates) {
        const Node* tree = Templates::LoadShared(name);
        if (!tree) continue;  // logged; the game finds out when it shows it
        for (Picture& p : Plan(*tree, w, h)) {
            if (auto source = SvgSource(p.path))
                RasterAhead::Start(std::move(p.path), std::move(*source), p.w, p.h);
        }
    }
}

}  // namespace engine
