#include "platform/anim/SkeletonAnimation.h"

#include "platform/anim/SkeletonData.h"
#include "platform/anim/SpareMeshes.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"

namespace Engine {

bool SkeletonAnimation::Ensure() {
    if (loadTried_ && loadedPath_ == skeleton) return data_ != nullptr;
    loadTried_ = true;
    loadedPath_ = skeleton;
    data_.reset();
    if (!skeleton.empty()) data_ = Resources::Load<SkeletonData>(skeleton);
    AnimationState::CompleteHandler handler = std::move(state_.onComplete);
    if (data_) {
        state_ = AnimationState(data_);
        pose_ = SkeletonPose(data_);
        sampled_ = SkeletonPose(data_);
        builder_.Reserve(*data_, PoseCache::Shared().scratch());
        // Animations swing, stretch and topple the figure: half as far again as the setup pose
        // reaches holds every authored pose with room to spare.
        reach_ = 1.5f * data_->SetupReach();
    } else {
        state_ = AnimationState();
        pose_ = SkeletonPose();
        sampled_ = SkeletonPose();
        reach_ = 0;
    }
    shown_ = nullptr;
    state_.onComplete = std::move(handler);
    started_ = false;
    poseDirty_ = meshDirty_ = true;
    return data_ != nullptr;
}

void SkeletonAnimation::StartConfigured() {
    if (started_ || !Ensure()) return;
    started_ = true;
    if (!animation.empty() && !state_.GetCurrent(0)) state_.SetAnimation(0, animation, loop);
    if (!ambientAnimation.empty() && !state_.GetCurrent(1)) state_.SetAnimation(1, ambientAnimation, true);
    poseDirty_ = meshDirty_ = true;
}

void SkeletonAnimation::Awake() { StartConfigured(); }

void SkeletonAnimation::Update() {
    if (!autoUpdate) return;
    Advance(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void SkeletonAnimation::Advance(float seconds) {
    if (!Ensure()) return;
    StartConfigured();
    state_.timeScale = timeScale;
    if (seconds == 0 || timeScale == 0) return;
    state_.Update(seconds);
    poseDirty_ = meshDirty_ = true;
}

bool SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loopIt) {
    if (!Ensure()) return false;
    started_ = true; // an explicit request replaces the configured start
    if (!state_.SetAnimation(track, name, loopIt)) return false;
    poseDirty_ = meshDirty_ = true;
    return true;
}

void SkeletonAnimation::ClearTrack(int track) {
    state_.ClearTrack(track);
    poseDirty_ = meshDirty_ = true;
}

std::string_view SkeletonAnimation::CurrentAnimation(int track) const {
    const TrackEntry* e = state_.GetCurrent(track);
    return e ? std::string_view(e->animation->name) : std::string_view();
}

bool SkeletonAnimation::IsComplete(int track) const {
    const TrackEntry* e = state_.GetCurrent(track);
    return e && e->completed;
}

void SkeletonAnimation::SetCompleteHandler(AnimationState::CompleteHandler handler) {
    state_.onComplete = std::move(handler);
}

void SkeletonAnimation::SetMaterialOverride(const SkeletonMaterial& material) {
    override_ = material;
    meshDirty_ = true;
}

void SkeletonAnimation::ClearMaterialOverrides() {
    override_.reset();
    meshDirty_ = true;
}

const SkeletonData* SkeletonAnimation::skeletonData() const { return data_.get(); }

AnimationState* SkeletonAnimation::state() { return Ensure() ? &state_ : nullptr; }

const SkeletonPose* SkeletonAnimation::pose() {
    if (!Ensure()) return nullptr;
    StartConfigured();
    if (poseDirty_) {
        state_.Apply(pose_);
        pose_.UpdateWorld();
        poseDirty_ = false;
    }
    return &pose_;
}

std::optional<glm::vec2> SkeletonAnimation::BonePosition(std::string_view bone) {
    const SkeletonPose* p = pose();
    if (!p) return std::nullopt;
    const int index = data_->FindBone(bone);
    if (index < 0) return std::nullopt;
    const Affine2& w = p->world[static_cast<size_t>(index)];
    return glm::vec2(flipX ? -w.tx : w.tx, w.ty);
}

bool SkeletonAnimation::ReachBounds(glm::vec2& min, glm::vec2& max) const {
    if (!data_ || reach_ <= 0) return false;
    min = glm::vec2(-reach_);
    max = glm::vec2(reach_);
    return true;
}

const SkeletonMesh& SkeletonAnimation::CurrentMesh() {
    if (!Ensure()) {
        if (!mesh_.vertices.empty() || !mesh_.batches.empty()) {
            mesh_.Clear();
            mesh_.version = NewSkeletonMeshVersion();
        }
        shown_ = nullptr;
        return mesh_;
    }
    StartConfigured();
    PoseCache& cache = PoseCache::Shared();
    if (tint != drawnTint_) meshDirty_ = true;
    // A cached mesh may have been recycled for another pose or dropped with the cache since.
    if (shown_ && shown_ != &mesh_ && (shownGeneration_ != cache.generation() || shown_->version != shownVersion_))
        meshDirty_ = true;
    if (!meshDirty_ && shown_) return *shown_;

    // The tint sits under any override: a grey look on a tinted model stays grey. Copy
    // assignment keeps the swap list's buffer, so animating models don't allocate here.
    if (override_)
        effective_ = *override_;
    else
        effective_ = SkeletonMaterial{};
    effective_.tint *= tint;
    drawnTint_ = tint;
    meshDirty_ = false;

    // The model's own mesh holds buffers only while it is needed (a cross-fade), taken from
    // the spares another model put back: with the cache most models never need it.
    auto own = [this]() -> SkeletonMesh& {
        if (mesh_.vertices.capacity() == 0) {
            SpareMeshes::Shared().Take(mesh_);
            builder_.Reserve(*data_, mesh_);
        }
        return mesh_;
    };
    auto buildSampled = [this](SkeletonMesh& into) {
        key_.sample.Apply(sampled_);
        sampled_.UpdateWorld();
        builder_.Build(sampled_, effective_, into);
    };
    if (cache.enabled() && state_.Sample(kSampleRate, key_.sample)) {
        key_.data = data_;
        key_.material = effective_;
        bool fresh = false;
        if (SkeletonMesh* mesh = cache.Acquire(key_, fresh)) {
            if (fresh) {
                buildSampled(cache.scratch());
                cache.Store(cache.scratch(), *mesh);
            }
            shown_ = mesh;
            shownVersion_ = mesh->version;
            shownGeneration_ = cache.generation();
            if (mesh_.vertices.capacity() != 0) SpareMeshes::Shared().PutBack(mesh_);
            return *mesh;
        }
        // Not cached: the same sampled pose, in the model's own mesh.
        buildSampled(own());
        shown_ = &mesh_;
        return mesh_;
    }
    pose();
    builder_.Build(pose_, effective_, own());
    shown_ = &mesh_;
    return mesh_;
}

} // namespace Engine
