#pragma once
// The mutable pose of one model: each bone's local values and model-space transform, each
// slot's colour and visible attachment, and the model colour. Sized once for its data; posing
// never allocates.

#include "platform/anim/Affine2.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace Engine {

class SkeletonData;

struct BonePose {
    glm::vec2 position{0.0f};
    float rotation = 0;
    glm::vec2 scale{1.0f};
};

struct SlotPose {
    glm::vec4 color{1.0f};
    int attachment = -1;
};

class SkeletonPose {
public:
    SkeletonPose() = default;
    explicit SkeletonPose(std::shared_ptr<const SkeletonData> data);

    const SkeletonData* data() const { return data_.get(); }
    const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }

    std::vector<BonePose> bones;
    std::vector<SlotPose> slots;
    glm::vec4 modelColor{1.0f};
    std::vector<Affine2> world; // per bone, model space; valid after UpdateWorld()

    // The bone's setup values, which animation keys are relative to.
    glm::vec2 SetupPosition(size_t bone) const;
    float SetupRotation(size_t bone) const;
    glm::vec2 SetupScale(size_t bone) const;

    // Back to the setup pose (world transforms are not recomputed).
    void SetToSetupPose();
    // Recomputes every bone's model-space transform from the local values.
    void UpdateWorld();
    // Copies another pose of the same data (used for cross-fades). No allocation.
    void CopyFrom(const SkeletonPose& other);
    // this = mix(this, other, alpha) for every value; attachments switch at alpha 0.5.
    void MixWith(const SkeletonPose& other, float alpha);

private:
    std::shared_ptr<const SkeletonData> data_;
};

} // namespace Engine
