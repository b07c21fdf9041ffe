#pragma once
// Plays animations of one skeleton on numbered tracks. Track 0 is the base; higher tracks are
// applied after it and override what they key (an aura pulse over the walk). Starting an
// animation on a busy track cross-fades from the old one over `mixDuration` seconds.
//
//   AnimationState state(data);
//   state.SetAnimation(0, "Move", true);
//   state.Update(Time::deltaTime());     // or any manual step
//   state.Apply(pose);                   // then pose.UpdateWorld()
//
// Time only moves through Update: its seconds are multiplied by the state's timeScale and the
// entry's own. A non-looping animation stops on its last frame and reports completion once.
// Updating and applying never allocate once the tracks exist.

#include "platform/anim/SkeletonPose.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Animation;
class SkeletonData;

struct TrackEntry {
    const Animation* animation = nullptr;
    bool loop = false;
    float time = 0;      // seconds since the start, scaled; keeps growing when looping
    float timeScale = 1; // this entry's own speed
    bool completed = false;

    // Where the animation stands: time wrapped into [0, duration] when looping, clamped otherwise.
    float AnimationTime() const;
};

// Where every track stands, rounded to whole frames of a fixed rate: what a shared pose cache
// keys on. Tracks without an animation are left out.
struct PoseSample {
    struct Track {
        int index = 0;
        const Animation* animation = nullptr;
        int32_t frame = 0; // AnimationTime() × rate, rounded
        friend bool operator==(const Track&, const Track&) = default;
    };
    Track tracks[8];
    int count = 0;
    float rate = 60;

    friend bool operator==(const PoseSample& a, const PoseSample& b) {
        if (a.count != b.count || a.rate != b.rate) return false;
        for (int i = 0; i < a.count; ++i)
            if (!(a.tracks[i] == b.tracks[i])) return false;
        return true;
    }
    // Poses `pose` (reset to the setup pose first) as the sampled tracks say.
    void Apply(SkeletonPose& pose) const;
};

class AnimationState {
public:
    // Called after Update with the track and animation whose non-looping play reached its end.
    using CompleteHandler = std::function<void(int track, const std::string& animation)>;

    AnimationState() = default;
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    const SkeletonData* data() const { return data_.get(); }

    // Starts `name` from its beginning on `track` (0-7). An unknown name leaves the track as it
    // was and returns null after a log line naming the animations there are.
    TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    // Stops the track at once; the pose goes back to what the other tracks and the setup say.
    void ClearTrack(int track);
    void ClearTracks();
    // The entry playing on `track`, or null.
    TrackEntry* GetCurrent(int track);
    const TrackEntry* GetCurrent(int track) const;

    // Advances every track by seconds × timeScale, then reports completions.
    void Update(float seconds);
    // Poses `pose` (reset to the setup pose first) from the tracks. Does not update the world.
    void Apply(SkeletonPose& pose);
    // The tracks rounded to frames of `rate` per second; false while a track cross-fades
    // (a blend of two animations is not a shared pose).
    bool Sample(float rate, PoseSample& out) const;

    float timeScale = 1;
    float mixDuration = 0.12f; // cross-fade between animations on one track, seconds
    CompleteHandler onComplete;

    static constexpr int kMaxTracks = 8;

private:
    struct Track {
        TrackEntry current;
        TrackEntry previous; // faded out while mixTime < mixDuration
        float mixTime = 0;
        float mixLength = 0;
        bool notified = false;
    };

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    SkeletonPose scratch_; // the previous animation's pose during a cross-fade
};

} // namespace Engine
