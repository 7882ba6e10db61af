#pragma once
// Tells two builds of one UI apart: the layers, their order, every item (graphic, node, placement, clip)
// and the clips, bit for bit. Used to check a build that took subtrees over from the build before against
// a full walk of the same tree.
#include <sstream>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/UiFrame.h"

namespace uitest {

// "" when they are the same, else the first difference.
inline std::string FrameDifference(const engine::UiFrame& kept, const engine::UiFrame& full) {
    std::ostringstream out;
    if (kept.Layers().size() != full.Layers().size()) {
        out << kept.Layers().size() << " layers against " << full.Layers().size();
        return out.str();
    }
    for (size_t i = 0; i < full.Layers().size(); ++i) {
        const auto& a = kept.Layers()[i];
        const auto& b = full.Layers()[i];
        if (a.canvas != b.canvas || a.sortOrder != b.sortOrder || a.sequence != b.sequence ||
            a.begin != b.begin || a.end != b.end || kept.Order()[i] != full.Order()[i]) {
            out << "layer " << i << " differs";
            return out.str();
        }
    }
    if (kept.Items().size() != full.Items().size()) {
        out << kept.Items().size() << " items against " << full.Items().size();
        return out.str();
    }
    for (size_t i = 0; i < full.Items().size(); ++i) {
        const engine::UiDrawItem& a = kept.Items()[i];
        const engine::UiDrawItem& b = full.Items()[i];
        const bool sameClip =
            a.clip < 0 ? b.clip < 0
                       : b.clip >= 0 && engine::SameBits(kept.Clips()[a.clip], full.Clips()[b.clip]);
        if (a.graphic != b.graphic || a.node != b.node || !engine::SameBits(a.toPixels, b.toPixels) ||
            !engine::SameBits(a.local, b.local) || !engine::SameBits(a.pixelsPerUnit, b.pixelsPerUnit) ||
            !sameClip) {
            out << "item " << i << " (" << (b.node ? b.node->GetPath() : std::string("?")) << ") differs";
            return out.str();
        }
    }
    if (kept.Clips().size() != full.Clips().size()) return "the clips differ";
    for (size_t i = 0; i < full.Clips().size(); ++i)
        if (!engine::SameBits(kept.Clips()[i], full.Clips()[i]))
            return "clip " + std::to_string(i) + " differs";
    if (kept.Fingerprint() != full.Fingerprint()) return "the fingerprints differ";
    return "";
}

}  // namespace uitest
