/*
 * Stores position, rotation and scale relative to the parent and derives world values from them on
 * demand. Local setters end in MarkWorldDirty, which flags the subtree; the next read of the
 * matrix or the rotation recomputes it up the parent chain and caches it. World setters first
 * convert into the parent's space and then use the local ones. The hierarchy itself lives in the
 * GameObjects: reordering and reparenting move the owning unique_ptr between children_ and the
 * scene's roots_ and report it through NoteHierarchyChange.
 */
#include "platform/engine/Transform.h"
#include "platform/engine/HierarchyChange.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Brings an angle into 0 up to 360: -90 becomes 270 and 725 becomes 5. A tiny negative angle plus
// 360 can round to 360 itself, which the last test turns back into 0.
float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 359.9999f) d = 0; // keep round trips of 0 from turning into 360
    return d;
}

} // namespace

glm::quat Transform::EulerToQuat(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    // The product is Y * X * Z, so a vector is turned about Z first, then X, then Y. QuatToEuler
    // must extract in the same order or round trips would change the angles.
    return glm::normalize(glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
}

glm::vec3 Transform::QuatToEuler(const glm::quat& q) {
    float y, x, z;
    glm::extractEulerAngleYXZ(glm::mat4_cast(q), y, x, z);
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

// --- hierarchy -------------------------------------------------------------------------------

Transform* Transform::parent() const {
    GameObject* p = gameObject()->parent_;
    return p ? p->transform() : nullptr;
}

int Transform::childCount() const { return static_cast<int>(gameObject()->children_.size()); }

Transform* Transform::GetChild(int index) const {
    const auto& c = gameObject()->children_;
    if (index < 0 || index >= static_cast<int>(c.size())) return nullptr;
    return c[index]->transform();
}

Transform* Transform::root() const {
    const GameObject* go = gameObject();
    while (go->parent_) go = go->parent_;
    return go->transform();
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    if (!ancestor) return false;
    for (const GameObject* go = gameObject(); go; go = go->parent_)
        if (go == ancestor->gameObject()) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const GameObject* go = gameObject();
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        const GameObject* next = nullptr;
        // The first child with the name wins and the search does not go back: if two siblings are
        // called "a" and only the second has a "b", "a/b" is not found.
        for (const auto& c : go->children_)
            if (c->name() == step) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        go = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return go->transform();
}

int Transform::GetSiblingIndex() const {
    GameObject* go = gameObject();
    // Siblings are the parent's children or, for a root, the scene's roots. A detached root has
    // neither list and reports 0.
    auto* list = go->parent_ ? &go->parent_->children_ : (go->scene_ ? &go->scene_->roots_ : nullptr);
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == go) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* go = gameObject();
    auto* list = go->parent_ ? &go->parent_->children_ : (go->scene_ ? &go->scene_->roots_ : nullptr);
    if (!list || list->empty()) return;
    int from = GetSiblingIndex();
    // The index is the final place, counted after the removal. In [A, B, C], moving A to 2 leaves
    // [B, C] and inserts at its end, giving [B, C, A].
    int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == to) return;
    auto moved = std::move((*list)[from]);
    list->erase(list->begin() + from);
    list->insert(list->begin() + to, std::move(moved));
    ++version_; // draw order of siblings changed
    NoteHierarchyChange(*go);
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }
// The huge index is cut down to the last place by the clamp in SetSiblingIndex; childCount counts
// this transform's own children and does not affect the result.
void Transform::SetAsLastSibling() { SetSiblingIndex(childCount() + (1 << 30)); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* go = gameObject();
    GameObject* np = newParent ? newParent->gameObject() : nullptr;
    if (np == go->parent_) return;
    // IsChildOf also counts the transform itself, so this covers both cases. A cycle would make
    // the upward walks, such as the one in root(), run forever.
    if (np && newParent->IsChildOf(this)) {
        Log::Error("SetParent: '" + go->name() + "' cannot become a child of itself or of its descendant '" +
                   np->name() + "'; hierarchy left unchanged");
        return;
    }
    Scene* targetScene = np ? np->scene_ : go->scene_;
    // An object with neither parent nor scene sits in no list that could give it up, and the
    // choice of the source list below would dereference a null scene.
    if (!go->parent_ && !go->scene_) {
        Log::Error("SetParent: '" + go->name() + "' is a template prototype and cannot be moved");
        return;
    }
    if (!np && !targetScene) {
        Log::Error("SetParent: '" + go->name() + "' cannot become a root outside a scene");
        return;
    }
    // Taken before the links change, since afterwards these calls would go through the new parent.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();

    auto& from = go->parent_ ? go->parent_->children_ : go->scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [go](const auto& p) { return p.get() == go; });
    if (go->parent_) NoteHierarchyChange(*go->parent_);
    // Ownership is taken out before the erase, which would otherwise destroy the object. go stays
    // valid as a raw pointer while it is in neither list.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);
    if (np) {
        np->children_.push_back(std::move(owned));
    } else {
        targetScene->roots_.push_back(std::move(owned));
    }
    go->parent_ = np;
    NoteHierarchyChange(*go);
    GameObject::SetSceneRecursive(go, targetScene);
    MarkWorldDirty();

    // Without this step the local values stay as they are, and the object moves with its new
    // parent's frame.
    if (worldPositionStays) {
        if (np) {
            const Transform* pt = np->transform();
            const glm::vec3 ps = pt->lossyScale();
            localPosition_ = pt->InverseTransformPoint(worldPos);
            localRotation_ = glm::normalize(glm::inverse(pt->rotation()) * worldRot);
            // World scale is parent times local, so a world scale of 2 under a parent of 4 needs a
            // local 0.5. On an axis where the parent's scale is 0 no local value can restore it,
            // and the world scale is stored to avoid the division.
            localScale_ = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                                    ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                                    ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
        MarkWorldDirty();
    }
    Lifecycle::RefreshActive(go);
}

// --- local and world space --------------------------------------------------------------------

void Transform::MarkWorldDirty() {
    // Invariant: a dirty transform has only dirty descendants (matrix and rotation each), so
    // the walk can stop early.
    if (worldDirty_ && rotationDirty_) return;
    worldDirty_ = rotationDirty_ = true;
    // Rises when a clean value turns dirty, not on each setter call: two SetLocalPosition calls
    // with no matrix or rotation read between them raise it once.
    ++version_;
    OnWorldChanged();
    for (const auto& c : gameObject()->children_) c->transform()->MarkWorldDirty();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    MarkWorldDirty();
}
void Transform::SetLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    MarkWorldDirty();
}
glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { SetLocalRotation(EulerToQuat(d)); }
void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    MarkWorldDirty();
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        // T * R * S composed directly: the rotation's columns scaled, the translation last.
        const glm::mat3 r = glm::mat3_cast(localRotation_);
        glm::mat4 local(glm::vec4(r[0] * localScale_.x, 0.0f), glm::vec4(r[1] * localScale_.y, 0.0f),
                        glm::vec4(r[2] * localScale_.z, 0.0f), glm::vec4(localPosition_, 1.0f));
        const Transform* p = parent();
        // The recursion also refreshes the ancestors, so a clean matrix has only clean ones above
        // it. MarkWorldDirty's early stop depends on this.
        world_ = p ? p->localToWorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

// Inverted anew on each call, unlike the cached matrix.
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
    if (!worldDirty_) return glm::vec3(world_[3]);
    // A moved transform's position needs only the translation column, not the rotation: the
    // physics step asks for it of every moving volume. The sums are the full product's, in the
    // same order, so both give the same bits.
    const Transform* p = parent();
    if (!p) return localPosition_;
    const glm::mat4& m = p->localToWorldMatrix();
    // With a parent at x = 10 and scale 2, a local x of 1 gives 1 * 2 + 10 = 12. worldDirty_ stays
    // set, as the matrix itself was not built.
    return glm::vec3(m[0] * localPosition_.x + m[1] * localPosition_.y + m[2] * localPosition_.z + m[3]);
}

void Transform::SetPosition(const glm::vec3& p) {
    const Transform* par = parent();
    SetLocalPosition(par ? par->InverseTransformPoint(p) : p);
}

glm::quat Transform::rotation() const {
    // Kept until this transform or an ancestor moves: placing a world drawing asks for it
    // several times, and each ask walked up to the root.
    if (rotationDirty_) {
        const Transform* p = parent();
        // Scale plays no part here. Normalizing at each level keeps rounding errors from growing
        // along a deep chain.
        rotation_ = p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
        rotationDirty_ = false;
    }
    return rotation_;
}

void Transform::SetRotation(const glm::quat& q) {
    const Transform* p = parent();
    // World rotation is parent * local, so the parent's inverse goes on the left to leave the
    // local part.
    SetLocalRotation(p ? glm::inverse(p->rotation()) * q : q);
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(EulerToQuat(d)); }

// Multiplies the scales axis by axis up to the root and ignores rotations, so under a rotated
// child of an unevenly scaled parent it is only an approximation.
glm::vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

// Applies rotation only, so the length is kept and neither position nor scale matters, unlike
// TransformPoint.
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }
glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }
void Transform::Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }
// Multiplying on the right turns about the transform's own axes; on the left it would turn about
// the parent's.
void Transform::Rotate(const glm::vec3& eulerDegrees) { SetLocalRotation(localRotation_ * EulerToQuat(eulerDegrees)); }

} // namespace Engine
