#pragma once
// BtnVibration: a light vibration (SoundManager::Vibrate) when a pointer goes down on its object.

#include "platform/engine/Component.h"
#include "platform/ui/PointerEvents.h"

namespace KelvoCommon {

class BtnVibration : public Engine::Behaviour, public Engine::IPointerDownHandler {
public:
    void OnPointerDown(Engine::PointerEventData& e) override;
};

} // namespace KelvoCommon
