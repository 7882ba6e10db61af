#pragma once
// ContentSizeFitter: sizes its node to the layout group on the same node (a scroll view's content that
// grows with its list). Per axis: Unconstrained leaves the size, MinSize and PreferredSize take the
// group's. Runs in UiSystem's layout pass, after the group's children are known and before it places them.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/EnumField.h"

namespace engine {

class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Applies the fit now; true when the size changed.
    bool Fit();

    // Every enabled fitter (UiSystem's layout pass).
    static const std::vector<ContentSizeFitter*>& Enabled();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

template <>
struct EnumNames<ContentSizeFitter::FitMode> {
    static constexpr std::pair<std::string_view, ContentSizeFitter::FitMode> kNames[] = {
        {"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
        {"MinSize", ContentSizeFitter::FitMode::MinSize},
        {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize},
    };
};
template <>
struct FieldTraits<ContentSizeFitter::FitMode> : EnumFieldTraits<ContentSizeFitter::FitMode> {};

}  // namespace engine
