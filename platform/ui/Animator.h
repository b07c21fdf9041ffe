#pragma once
// Animator: plays the template's tween clips (AnimatorClip) by named trigger, standing in for
// an animation controller. SetTrigger starts the clip with that trigger at once when the
// animator is active and enabled, else the trigger waits until it is. Starting a clip stops
// the one playing (without its end event). At a clip's end its event method is called on
// the animator's object. Disabling the animator pauses its clip; enabling resumes it.
// With ignoreTimeScale, clips run on unscaled time (menus over a paused game). `speed`
// multiplies the pace of clips started after it is set (2 plays them in half the time); a
// value that is not a positive number plays them at their own pace.

#include "platform/engine/Component.h"
#include "platform/ui/AnimatorClip.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Animator : public Behaviour {
public:
    std::vector<AnimatorClip> clips;
    bool ignoreTimeScale = false;
    float speed = 1;

    template <class B>
    static void Reflect(B& b) {
        b.Field("clips", &Animator::clips)
            .Field("ignoreTimeScale", &Animator::ignoreTimeScale)
            .Field("speed", &Animator::speed);
    }

    // Unknown triggers are logged and ignored.
    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    // Plays the clip named `name` now; false (logged) when there is none.
    bool Play(std::string_view name);
    void Stop();
    bool IsPlaying() const { return playing_ >= 0; }
    // The playing clip's name, or "".
    std::string_view currentClip() const;
    const AnimatorClip* FindClip(std::string_view name) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Start(int clipIndex);
    void Finish(int clipIndex, uint64_t serial);

    int playing_ = -1;
    uint64_t serial_ = 0; // tells a finished clip's end call from a replaced clip's
    std::vector<int> tweens_;
    std::string pending_;
};

} // namespace Engine
