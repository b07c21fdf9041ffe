#pragma once
// AnimatorClip: a named animation of an Animator, declared in the template as tween tracks,
// played when its trigger fires. At its end (`length`, by default when the last track
// finishes) the clip's `event` method is called on the Animator's object (ComponentMethods).
//
//   {"name": "OpenPopup", "trigger": "OpenPopup", "event": "OnLayerOpenPopupDone",
//    "tracks": [{"target": "Content", "property": "scale", "from": [0.6, 0.6, 1], "to": [1, 1, 1],
//                "duration": 0.3, "ease": "OutBack"},
//               {"target": "Content", "property": "alpha", "from": 0, "to": 1, "duration": 0.15}]}
//
// Track keys: target (object path from the Animator's object; "" or absent: itself),
// property (scale | localPosition | anchoredPosition | rotation (Euler degrees) | alpha, the
// target's CanvasGroup or graphic), to, from (optional: the value when the clip starts is
// used otherwise, and a given one is applied at once), delay and duration (seconds), ease
// (a curve name such as "OutBack"; Linear by default). Values are numbers for alpha and
// arrays of 2 or 3 numbers for the rest.

#include "platform/engine/FieldCodec.h"
#include "platform/tween/Ease.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace Engine {

enum class AnimatedProperty { Scale, LocalPosition, AnchoredPosition, Rotation, Alpha };

struct AnimatorTrack {
    std::string target;
    AnimatedProperty property = AnimatedProperty::Scale;
    glm::vec3 to{0.0f};
    bool hasFrom = false;
    glm::vec3 from{0.0f};
    float delay = 0;
    float duration = 0.25f;
    Ease ease = Ease::Linear;
};

struct AnimatorClip {
    std::string name;
    std::string trigger; // defaults to the name
    std::string event;   // method called at the end; empty: none
    float length = -1;   // seconds; below 0: the end of the last track
    std::vector<AnimatorTrack> tracks;

    float Length() const;
};

template <>
struct FieldCodec<AnimatorClip> {
    static bool Read(const Json& j, AnimatorClip& out, FieldReadContext& ctx);
    static Json Write(const AnimatorClip& v, FieldWriteContext&);
    static void Copy(const AnimatorClip& from, AnimatorClip& to, CloneContext&) { to = from; }
};

} // namespace Engine
