/*
 * Works out a rectangle's size on demand: rect() asks ParentSize(), which asks the parent's
 * rect(), up to the first parent that is no RectTransform. The position is stored instead, and
 * anchoredPosition() reads it relative to lastReference_. A changed anchor therefore resizes at
 * once but shifts the local position only when UpdateLayout() finds a new reference point.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/GameObject.h"

namespace Engine {

glm::vec2 RectTransform::ParentSize(glm::vec2* parentMin) const {
    const auto* p = Of(parent());
    if (!p) {
        if (parentMin) *parentMin = glm::vec2(0);
        return glm::vec2(0);
    }
    const UiRect r = p->rect();
    if (parentMin) *parentMin = r.min;
    return r.size();
}

UiRect RectTransform::rect() const {
    // In a parent 400 wide, anchors 0 to 1 with sizeDelta -20 give a width of 380, and pivot 0.5
    // puts x from -190 to 190.
    const glm::vec2 size = ParentSize() * (anchorMax - anchorMin) + sizeDelta;
    return UiRect{-pivot * size, (glm::vec2(1) - pivot) * size};
}

glm::vec2 RectTransform::AnchorReference() const {
    glm::vec2 pmin;
    const glm::vec2 psize = ParentSize(&pmin);
    return pmin + psize * (anchorMin + (anchorMax - anchorMin) * pivot);
}

glm::vec2 RectTransform::anchoredPosition() const { return glm::vec2(localPosition()) - lastReference_; }

void RectTransform::SetAnchoredPosition(const glm::vec2& position) {
    const glm::vec3 p = localPosition();
    const glm::vec3 next(lastReference_ + position, p.z);
    if (next != p) SetLocalPosition(next);
}

void RectTransform::SetOffsetMin(const glm::vec2& offset) {
    const glm::vec2 d = offset - offsetMin();
    const glm::vec2 a = anchoredPosition();
    sizeDelta -= d;
    // The pivot moves by the share of d that keeps offsetMax() unchanged: with pivot 0.5, raising
    // the lower edge by 10 takes 10 off the size and moves the pivot up 5.
    SetAnchoredPosition(a + d * (glm::vec2(1) - pivot));
}

void RectTransform::SetOffsetMax(const glm::vec2& offset) {
    const glm::vec2 d = offset - offsetMax();
    const glm::vec2 a = anchoredPosition();
    sizeDelta += d;
    SetAnchoredPosition(a + d * pivot);
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int i = static_cast<int>(axis);
    sizeDelta[i] = size - ParentSize()[i] * (anchorMax[i] - anchorMin[i]);
}

void RectTransform::Stretch() {
    anchorMin = glm::vec2(0);
    anchorMax = glm::vec2(1);
    sizeDelta = glm::vec2(0);
    SetAnchoredPosition(glm::vec2(0));
}

void RectTransform::UpdateLayout() {
    const Transform* p = parent();
    const ObjectId parentId = p ? p->Id() : ObjectId{};
    const glm::vec2 reference = AnchorReference();
    if (parentId != laidOutParent_) {
        // Moved to another parent: the current local position is where it is meant to be.
        // A first layout (no parent recorded yet) applies the reference like any later one.
        if (!laidOutParent_.IsNull()) lastReference_ = reference;
        laidOutParent_ = parentId;
    }
    if (reference == lastReference_) return;
    // Must be read before lastReference_ changes, as it is measured from it. With local position
    // 120 and a reference going from 100 to 150, the anchored 20 is kept and the local position
    // becomes 170.
    const glm::vec2 anchored = anchoredPosition();
    lastReference_ = reference;
    SetAnchoredPosition(anchored);
}

} // namespace Engine
