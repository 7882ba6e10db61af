#pragma once
// HorizontalOrVerticalLayoutGroup: children in one row or one column, `spacing` apart, aligned by
// `childAlignment` (the whole row inside the padding along the main axis, each child across it).
// `childControlWidth/Height` size the children: across the line a controlled child fills the line; along
// it, with `childForceExpand` the children share the line equally, otherwise they keep their size.
// `childForceExpand` without control spreads the children over the line instead of packing them.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    float MinSize(int axis) const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(int mainAxis) : mainAxis_(mainAxis) {}
    void Arrange(const std::vector<Node*>& children) override;
    size_t SettingsHash() const override;

private:
    int mainAxis_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

}  // namespace engine
