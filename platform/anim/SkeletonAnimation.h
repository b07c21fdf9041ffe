#pragma once
// SkeletonAnimation: the behaviour that shows one skeletal model. It loads the skeleton data
// named by `skeleton` ("Skeletons/1001"), plays `animation` from its first activation, advances
// with the frame's scaled time (or unscaled, or only by Advance()), and gives the renderer the
// posed mesh through SkeletonMeshSource.
//
// Template fields: "skeleton", "animation", "loop", "timeScale", "tint" (RGBA), "flipX",
// "unscaledTime", "autoUpdate", "ambientAnimation" (a looping animation on track 1, for
// auras and glows that run under every other animation).
//
// A missing skeleton or an unknown animation is logged; the model then draws nothing or keeps
// what it played. The mesh changes only when the pose or the material changed. It comes from
// the shared PoseCache (the pose sampled at kSampleRate frames per second) unless the cache is
// off or a track cross-fades; then the model builds its own from the exact pose. pose() and
// BonePosition() always give the exact pose.

#include "platform/anim/AnimationState.h"
#include "platform/anim/PoseCache.h"
#include "platform/anim/SkeletonMaterial.h"
#include "platform/anim/SkeletonMesh.h"
#include "platform/anim/SkeletonMeshBuilder.h"
#include "platform/anim/SkeletonPose.h"
#include "platform/engine/Component.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class SkeletonData;

class SkeletonAnimation : public SkeletonMeshBehaviour {
public:
    std::string skeleton;           // resource path of the skeleton data
    std::string animation = "Idle"; // started on track 0 at the first activation; "" for none
    bool loop = true;
    float timeScale = 1;          // speed of every track of this model
    glm::vec4 tint{1.0f};         // multiplies the drawn colours, under any material override
    bool flipX = false;           // faces left: the renderer mirrors the mesh
    bool unscaledTime = false;    // advance with unscaled frame time (previews behind pauses)
    bool autoUpdate = true;       // false: time moves only through Advance()
    std::string ambientAnimation; // looping on track 1 from the first activation; "" for none

    template <class B>
    static void Reflect(B& b) {
        b.Field("skeleton", &SkeletonAnimation::skeleton)
            .Field("animation", &SkeletonAnimation::animation)
            .Field("loop", &SkeletonAnimation::loop)
            .Field("timeScale", &SkeletonAnimation::timeScale)
            .Field("tint", &SkeletonAnimation::tint)
            .Field("flipX", &SkeletonAnimation::flipX)
            .Field("unscaledTime", &SkeletonAnimation::unscaledTime)
            .Field("autoUpdate", &SkeletonAnimation::autoUpdate)
            .Field("ambientAnimation", &SkeletonAnimation::ambientAnimation);
    }

    // Starts `name` on `track` from its beginning; false (with a log line) when the model has
    // no skeleton or no such animation, and the track keeps what it played.
    bool SetAnimation(int track, std::string_view name, bool loopIt);
    void ClearTrack(int track);
    // The animation playing on `track`, or "" when none.
    std::string_view CurrentAnimation(int track = 0) const;
    // True when the non-looping animation on `track` has reached its end.
    bool IsComplete(int track = 0) const;

    // Moves the animation forward by `seconds` (times timeScale) now, whatever autoUpdate says:
    // for previews that keep animating while the game's time is stopped.
    void Advance(float seconds);

    // Called when a non-looping animation reaches its end (after the update that got there).
    void SetCompleteHandler(AnimationState::CompleteHandler handler);

    // Per-model material override (grey look, hit flash, recolouring); replaces any earlier one.
    void SetMaterialOverride(const SkeletonMaterial& material);
    void ClearMaterialOverrides();
    bool HasMaterialOverride() const { return override_.has_value(); }
    const SkeletonMaterial* MaterialOverride() const { return override_ ? &*override_ : nullptr; }

    // The loaded data (null when missing), the live pose and state.
    const SkeletonData* skeletonData() const;
    AnimationState* state();
    const SkeletonPose* pose();
    // A bone's position in the object's local space (mirrored when flipX); nullopt when the
    // model has no such bone. For placing effects and labels on a model.
    std::optional<glm::vec2> BonePosition(std::string_view bone);

    // Rate at which the shown mesh samples the animation (the display's).
    static constexpr float kSampleRate = 60;

    // SkeletonMeshSource
    const SkeletonMesh& CurrentMesh() override;
    bool FlipX() const override { return flipX; }
    bool ReachBounds(glm::vec2& min, glm::vec2& max) const override;

    void Awake() override;
    void Update() override;

private:
    // Loads the data on first need (also before Awake, for objects still inactive).
    bool Ensure();
    void StartConfigured();

    std::shared_ptr<const SkeletonData> data_;
    std::string loadedPath_;
    bool loadTried_ = false;
    bool started_ = false;
    AnimationState state_;
    SkeletonPose pose_;
    SkeletonMeshBuilder builder_;
    SkeletonMesh mesh_;    // own mesh when not from the cache, its buffers a spare while needed
    SkeletonPose sampled_; // the sampled pose a cached mesh is built from
    PoseKey key_;          // scratch: keeps its buffers between lookups
    const SkeletonMesh* shown_ = nullptr;
    uint64_t shownVersion_ = 0;    // of *shown_ when handed out: a recycled pose differs
    uint64_t shownGeneration_ = 0; // of the cache then: a cleared cache differs
    float reach_ = 0;              // conservative distance of any pose's vertex from the origin
    std::optional<SkeletonMaterial> override_;
    SkeletonMaterial effective_; // override and tint combined, as last drawn
    glm::vec4 drawnTint_{1.0f};
    bool poseDirty_ = true;
    bool meshDirty_ = true;
};

} // namespace Engine
