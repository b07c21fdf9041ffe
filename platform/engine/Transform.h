#pragma once
// Position, rotation and scale of a GameObject, relative to its parent, and the hierarchy
// itself (parent, children in sibling order). Y is up; the arena's ground is the x/z plane.
// Euler angles are degrees, applied Z, then X, then Y.

#include "platform/engine/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>

namespace Engine {

class Transform : public Component {
public:
    Transform() = default;

    // --- hierarchy ---
    Transform* parent() const;
    // Moves this object under `parent` (nullptr: a root of its scene), as the last sibling.
    // With worldPositionStays the world position, rotation and scale are kept. Refused (with a
    // log line) when `parent` is this object or one of its descendants.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    // Descendant by "a/b/c" path of names; nullptr when any step is missing.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    Transform* root() const;

    // --- local space ---
    const glm::vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p);
    const glm::quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s);

    // --- world space ---
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    // World scale, ignoring shear from rotated non-uniform parents.
    glm::vec3 lossyScale() const;

    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 forward() const; // +Z
    glm::vec3 right() const;   // +X
    glm::vec3 up() const;      // +Y
    void Translate(const glm::vec3& worldDelta);
    void Rotate(const glm::vec3& eulerDegrees);

    // Increases whenever this transform's world matrix may have changed; cheap change test
    // for caches such as UI layout and render batches.
    uint64_t version() const { return version_; }

    static glm::quat EulerToQuat(const glm::vec3& degrees);
    static glm::vec3 QuatToEuler(const glm::quat& q);

    // A RectTransform (the UI's): RectTransform::Of tells without a type test.
    bool isRectTransform() const { return rectTransform_; }

protected:
    bool rectTransform_ = false; // set by RectTransform

    // Called after this transform or an ancestor moved. Subclasses (RectTransform) override to
    // invalidate their own caches; keep it cheap.
    virtual void OnWorldChanged() {}

private:
    friend class GameObject;
    void MarkWorldDirty();

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool worldDirty_ = true;
    mutable bool rotationDirty_ = true;
    uint64_t version_ = 0;
};

} // namespace Engine
