#pragma once
// BtnSound: plays the SoundManager sound `soundName` when a pointer goes down on its object.

#include "platform/engine/Component.h"
#include "platform/ui/PointerEvents.h"

#include <string>

namespace KelvoCommon {

class BtnSound : public Engine::Behaviour, public Engine::IPointerDownHandler {
public:
    std::string soundName = "Click";

    template <class B>
    static void Reflect(B& b) {
        b.Field("soundName", &BtnSound::soundName);
    }

    void OnPointerDown(Engine::PointerEventData& e) override;
};

} // namespace KelvoCommon
