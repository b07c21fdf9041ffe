/*
 * Plays animations on numbered tracks and turns them into a skeleton pose. SetAnimation fills a
 * track and may keep the replaced entry for a crossfade, Update advances the clocks and reports
 * finished animations, and Apply rebuilds the pose from the setup pose, with higher tracks applied
 * over lower ones. Sample records the same state as frame numbers for PoseSample::Apply to replay,
 * but gives up while a crossfade is running.
 */
#include "platform/anim/AnimationState.h"

#include "platform/anim/SkeletonData.h"
#include "platform/engine/Log.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Engine {

float TrackEntry::AnimationTime() const {
    if (!animation) return 0;
    const float d = animation->duration;
    if (d <= 0) return 0;
    if (loop) {
        const float t = std::fmod(time, d);
        // fmod keeps the sign of `time`, so with duration 2 a clock of -0.5 becomes 1.5.
        return t < 0 ? t + d : t;
    }
    return std::clamp(time, 0.0f, d);
}

// scratch_ is built from the member, as the parameter has been moved from, so data_ must be
// declared before it.
AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)), scratch_(data_) {
    // With the maximum reserved, a later resize does not move the tracks, and entry pointers
    // already handed out stay valid. They point at the track's slot, so after another SetAnimation
    // they show the new entry.
    tracks_.reserve(kMaxTracks);
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    if (!data_) return nullptr;
    if (track < 0 || track >= kMaxTracks) {
        Log::Error("Skeleton " + data_->name + ": track " + std::to_string(track) + " is out of range 0-" +
                   std::to_string(kMaxTracks - 1) + "; nothing started");
        return nullptr;
    }
    const Animation* anim = data_->FindAnimation(name);
    if (!anim) {
        Log::Error("Skeleton " + data_->name + ": no animation '" + std::string(name) + "' (it has " +
                   data_->AnimationNames() + "); track " + std::to_string(track) + " unchanged");
        return nullptr;
    }
    if (tracks_.size() <= static_cast<size_t>(track)) tracks_.resize(static_cast<size_t>(track) + 1);
    Track& t = tracks_[static_cast<size_t>(track)];
    // Only one outgoing animation is kept: starting a third during a crossfade drops the oldest at
    // once.
    if (t.current.animation && mixDuration > 0) {
        t.previous = t.current;
        t.mixTime = 0;
        t.mixLength = mixDuration;
    } else {
        t.previous = {};
        t.mixLength = 0;
    }
    t.current = {};
    t.current.animation = anim;
    t.current.loop = loop;
    t.notified = false;
    return &t.current;
}

// The emptied track adds nothing to the next Apply and reports no completion.
void AnimationState::ClearTrack(int track) {
    if (track >= 0 && static_cast<size_t>(track) < tracks_.size()) tracks_[static_cast<size_t>(track)] = {};
}

void AnimationState::ClearTracks() {
    for (Track& t : tracks_) t = {};
}

TrackEntry* AnimationState::GetCurrent(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    TrackEntry& e = tracks_[static_cast<size_t>(track)].current;
    return e.animation ? &e : nullptr;
}

const TrackEntry* AnimationState::GetCurrent(int track) const {
    return const_cast<AnimationState*>(this)->GetCurrent(track);
}

void AnimationState::Update(float seconds) {
    const float dt = seconds * timeScale;
    for (Track& t : tracks_) {
        if (!t.current.animation) continue;
        t.current.time += dt * t.current.timeScale;
        if (t.previous.animation) {
            t.previous.time += dt * t.previous.timeScale;
            // Uses the absolute step, so a crossfade also ends when timeScale is negative; the
            // entries' own timeScale does not affect it.
            t.mixTime += std::abs(dt);
            if (t.mixTime >= t.mixLength) t.previous = {};
        }
        if (!t.current.loop && t.current.time >= t.current.animation->duration) t.current.completed = true;
    }
    // Reported after every track moved, so a handler may start new animations safely.
    for (size_t i = 0; i < tracks_.size(); ++i) {
        Track& t = tracks_[i];
        if (!t.current.animation || !t.current.completed || t.notified) continue;
        // Set before the call, because a handler that starts a new animation on this track resets
        // the flag; setting it afterwards would silence the new one's completion.
        t.notified = true;
        if (onComplete) onComplete(static_cast<int>(i), t.current.animation->name);
    }
}

bool AnimationState::Sample(float rate, PoseSample& out) const {
    static_assert(kMaxTracks <= static_cast<int>(std::size(PoseSample{}.tracks)));
    out.count = 0;
    out.rate = rate;
    for (size_t i = 0; i < tracks_.size(); ++i) {
        const Track& t = tracks_[i];
        if (!t.current.animation) continue;
        // A crossfade cannot be described by one frame number. `out` may be partly filled by then,
        // so it is not to be used after false.
        if (t.previous.animation && t.mixLength > 0) return false;
        PoseSample::Track& s = out.tracks[out.count++];
        s.index = static_cast<int>(i);
        s.animation = t.current.animation;
        // Rounds to the nearest frame: 0.52 s at rate 30 is 15.6, stored as 16.
        s.frame = static_cast<int32_t>(std::lround(t.current.AnimationTime() * rate));
    }
    return true;
}

void PoseSample::Apply(SkeletonPose& pose) const {
    pose.SetToSetupPose();
    for (int i = 0; i < count; ++i) {
        const Track& t = tracks[i];
        // Rounding up can pass the end: a duration of 0.99 at rate 30 gives frame 30, or 1.0 s,
        // which is cut back to 0.99.
        const float time = std::min(static_cast<float>(t.frame) / rate, t.animation->duration);
        t.animation->Apply(pose, time, 1.0f);
    }
}

void AnimationState::Apply(SkeletonPose& pose) {
    pose.SetToSetupPose();
    for (size_t i = 0; i < tracks_.size(); ++i) {
        Track& t = tracks_[i];
        if (!t.current.animation) continue;
        if (t.previous.animation && t.mixLength > 0) {
            // Blend whole poses, so values keyed by only one of the two fade too.
            scratch_.CopyFrom(pose);
            // Both animations start from the pose the lower tracks left and are applied at full
            // strength; only the two results are blended.
            t.previous.animation->Apply(scratch_, t.previous.AnimationTime(), 1.0f);
            t.current.animation->Apply(pose, t.current.AnimationTime(), 1.0f);
            // 0.05 s into a 0.2 s crossfade gives 0.25.
            const float alpha = std::clamp(t.mixTime / t.mixLength, 0.0f, 1.0f);
            scratch_.MixWith(pose, alpha);
            pose.CopyFrom(scratch_);
        } else {
            t.current.animation->Apply(pose, t.current.AnimationTime(), 1.0f);
        }
    }
}

} // namespace Engine
