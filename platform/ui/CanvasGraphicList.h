#pragma once
// The graphics one canvas draws, in draw order, as ForEachCanvasGraphic (CanvasWalk.h) finds
// them, kept between frames instead of walking the tree and testing every component's type
// each frame. The engine reports every change of a scene's shape (HierarchyChange.h); a change
// at or below a canvas marks its list stale, and the next draw rebuilds it. What can change
// without such a report is read as it is drawn: the CanvasGroup settings, the RectMasks'
// rectangles and the overrideSorting of nested canvases. The CanvasGroups above the canvas
// are found again after a change on its way up to the root (PathUnchangedSince); their
// settings are read as it draws. Main thread only.

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Canvas;
class GameObject;
class Graphic;

class CanvasGraphicList {
public:
    // The engine's hierarchy listener: marks the list of every canvas at or above `where`.
    static void OnHierarchyChange(const GameObject& where);

    void MarkStale() { stale_ = true; }
    bool stale() const { return stale_; }

    // f(Graphic&, const CanvasGroup::Effect&) for every graphic `canvas` (the owner) draws, in
    // draw order, as ForEachCanvasGraphic would call it.
    template <class F>
    void ForEach(const Canvas& canvas, F&& f);

private:
    // A CanvasGroup or a RectMask (exactly one of the two) on the way down.
    struct Group {
        const CanvasGroup* group;
        const RectMask* mask;
        int32_t parent; // index of the group above, -1: what the canvas inherits
    };
    // A graphic, or the start of a nested canvas's subtree (skipped to `end` while that canvas
    // draws on its own).
    struct Item {
        Graphic* graphic;
        const Canvas* nested;
        int32_t group;
        uint32_t end;
    };

    void Rebuild(const Canvas& canvas);
    void Visit(const GameObject& node, const GameObject& root, int32_t group);
    CanvasGroup::Effect Inherited(const Canvas& canvas);
    static bool SkipsNested(const Canvas& nested);

    std::vector<const CanvasGroup*> groupsAbove_; // nearest first
    uint64_t aboveGeneration_ = 0;                // 0: not looked up yet
    std::vector<Group> groups_;
    std::vector<CanvasGroup::Effect> effects_; // per group, this draw
    std::vector<Item> items_;
    bool stale_ = true;
};

template <class F>
void CanvasGraphicList::ForEach(const Canvas& canvas, F&& f) {
    if (stale_) Rebuild(canvas);
    const CanvasGroup::Effect inherited = Inherited(canvas);
    effects_.resize(groups_.size());
    for (size_t i = 0; i < groups_.size(); ++i) {
        const Group& g = groups_[i];
        const CanvasGroup::Effect& above = g.parent < 0 ? inherited : effects_[static_cast<size_t>(g.parent)];
        effects_[i] = g.group ? g.group->Apply(above) : g.mask->Apply(above, canvas);
    }
    for (size_t i = 0; i < items_.size();) {
        const Item& item = items_[i];
        if (item.nested) {
            i = SkipsNested(*item.nested) ? item.end : i + 1;
            continue;
        }
        f(*item.graphic, item.group < 0 ? inherited : effects_[static_cast<size_t>(item.group)]);
        ++i;
    }
}

} // namespace Engine
