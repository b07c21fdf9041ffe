/*
 * Flattens a canvas's subtree into two arrays, so a draw runs over indices instead of the tree.
 * Rebuild fills groups_ and items_ through the recursive Visit; ForEach then resolves the groups'
 * effects in order and hands each graphic its own. Inherited supplies what lies above the canvas
 * and keeps its own cache, because a change up there does not mark this list stale.
 */
#include "platform/ui/CanvasGraphicList.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/HierarchyChange.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

#include <cstdint>

namespace Engine {

void CanvasGraphicList::OnHierarchyChange(const GameObject& where) {
    for (const GameObject* go = &where; go; go = go->parentObject())
        for (const auto& component : go->components())
            if (const auto* canvas = dynamic_cast<const Canvas*>(component.get())) canvas->graphicList().MarkStale();
}

bool CanvasGraphicList::SkipsNested(const Canvas& nested) { return nested.overrideSorting; }

CanvasGroup::Effect CanvasGraphicList::Inherited(const Canvas& canvas) {
    // CanvasGroup::EffectOn over the groups found by the last walk up.
    // Found again only after a change on the way up to the root (HierarchyChange.h).
    const uint64_t generation = HierarchyGeneration();
    if (aboveGeneration_ != generation) {
        if (aboveGeneration_ == 0 || !PathUnchangedSince(*canvas.gameObject(), nullptr, aboveGeneration_)) {
            groupsAbove_.clear();
            // Starts at the parent: Visit records the canvas's own group, which would otherwise
            // count twice.
            for (const GameObject* go = canvas.gameObject()->parentObject(); go; go = go->parentObject())
                if (const CanvasGroup* g = go->GetComponent<CanvasGroup>()) groupsAbove_.push_back(g);
        }
        // Moved forward even when the path was unchanged, so the next draw needs just the
        // comparison.
        aboveGeneration_ = generation;
    }
    CanvasGroup::Effect e;
    for (const CanvasGroup* g : groupsAbove_)
        if (!g->CombineAbove(e)) break;
    return e;
}

void CanvasGraphicList::Rebuild(const Canvas& canvas) {
    groups_.clear();
    items_.clear();
    const GameObject& root = *canvas.gameObject();
    Visit(root, root, -1);
    stale_ = false;
}

// The walk of CanvasWalkDetail::Visit, recording instead of calling.
void CanvasGraphicList::Visit(const GameObject& node, const GameObject& root, int32_t group) {
    if (!node.activeInHierarchy()) return;
    size_t nested = SIZE_MAX;
    if (&node != &root) {
        if (const Canvas* c = node.GetComponent<Canvas>()) {
            if (!c->enabled()) return;
            nested = items_.size();
            // A marker with its end still open, filled in after the children. With the marker at 3
            // and four items below it, end becomes 8.
            items_.push_back({nullptr, c, group, 0});
        }
    }
    // Groups before masks, as the walk applies them.
    if (const CanvasGroup* g = node.GetComponent<CanvasGroup>(); g && g->enabled()) {
        groups_.push_back({g, nullptr, group});
        // A group is stored after its parent, which lets ForEach resolve all effects in one
        // forward pass.
        group = static_cast<int32_t>(groups_.size() - 1);
    }
    if (const RectMask* m = node.GetComponent<RectMask>(); m && m->enabled()) {
        groups_.push_back({nullptr, m, group});
        group = static_cast<int32_t>(groups_.size() - 1);
    }
    for (const auto& component : node.components())
        if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic && graphic->enabled())
            items_.push_back({graphic, nullptr, group, 0});
    for (size_t i = 0; i < node.childCount(); ++i) Visit(*node.child(i), root, group);
    if (nested != SIZE_MAX) items_[nested].end = static_cast<uint32_t>(items_.size());
}

} // namespace Engine
