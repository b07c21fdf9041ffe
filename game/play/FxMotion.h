#pragma once
// Plays a tween clip on an effect each time its object is shown: bursts, pulses, spins and
// fades of world effects (pickups, puffs, meteors, the portal, the boss's marks). Showing the
// object again replays it from the authored pose, so "restart an effect" is hide-then-show.
//
//   {"type": "FxMotion", "loop": 1, "loops": -1,
//    "clip": {"name": "Pulse", "tracks": [{"target": "Glow", "property": "scale",
//             "from": [0.9, 0.9, 1], "to": [1.15, 1.15, 1], "duration": 0.5, "ease": "InOutSine"}]}}
//
// Tracks use the Animator's clip format; targets are paths below this object ("" for itself).
// Properties: scale, localPosition, rotation (local Euler degrees) and alpha, a factor on the
// target's SpriteRenderer or ShapeRenderer colours (1 = as authored). Each replay first puts
// back only the properties its own tracks move, so several FxMotions can share an object.
// `loop`: 0 once, 1 ping-pong, 2 repeat; `loops` round trips or plays (−1 endless). With
// ignoreTimeScale it also moves while the game is paused.

#include "platform/engine/Component.h"
#include "platform/render/Color.h"
#include "platform/ui/AnimatorClip.h"

#include <glm/glm.hpp>

#include <vector>

namespace Dino {

enum class FxLoop : int { Once = 0, PingPong = 1, Repeat = 2 };

class FxMotion : public Engine::Behaviour {
public:
    Engine::AnimatorClip clip;
    FxLoop loop = FxLoop::Once;
    int loops = -1;
    bool ignoreTimeScale = false;

    template <class B>
    static void Reflect(B& b) {
        b.Field("clip", &FxMotion::clip)
            .Field("loop", &FxMotion::loop)
            .Field("loops", &FxMotion::loops)
            .Field("ignoreTimeScale", &FxMotion::ignoreTimeScale);
    }

    // Replays the clip from the authored pose.
    void Play();
    void Stop();
    bool IsPlaying() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Rest {
        Engine::Transform* target = nullptr; // valid while this object lives: targets are its own
        glm::vec3 value{0.0f};               // the authored value of the track's property
        std::vector<Engine::Color> colors;   // alpha tracks: authored colours of the renderers
    };
    void CaptureRest();
    void RestorePose();
    void SetAlpha(size_t track, float factor);

    std::vector<Rest> rest_; // one per track
    std::vector<int> tweens_;
    bool captured_ = false;
};

} // namespace Dino
