#pragma once
// UIAppearClip: replays its object's Animator clip `clip` every time the object is activated,
// so HUD effects that are shown by activation (the hit flash, the frenzy banner) animate anew
// on each show. With `hideAtEnd` the clip's event "OnAppearClipDone" deactivates the object:
// the template decides how long the effect stays.

#include "platform/engine/Component.h"

#include <string>

namespace Dino {

class UIAppearClip : public Engine::Behaviour {
public:
    std::string clip = "Appear";
    bool hideAtEnd = true;

    template <class B>
    static void Reflect(B& b) {
        b.Field("clip", &UIAppearClip::clip).Field("hideAtEnd", &UIAppearClip::hideAtEnd);
    }

    void OnEnable() override;
    // The clip's end event.
    void OnAppearClipDone();

    static void RegisterMethods();
};

} // namespace Dino
