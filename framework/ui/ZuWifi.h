#pragma once
// ZuWifi: a network-latency badge. SetValue(ms) shows "<ms>ms", blends image and label from
// cGood (at valueGood or below) to cBad (at valueBad or above), and from valueChangeImage on
// shows the bad sprite (sprWifis[1]) and the bad-notice object. ClearUI (also on its first
// frame) shows the good state with valueGood.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace ZuSdk {

class ZuWifi : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Image> imgWifi;
    Engine::Ref<Engine::Text> txtWifi;
    std::vector<Engine::SpriteRef> sprWifis; // [0] good, [1] bad
    Engine::Color cGood{0.36f, 0.85f, 0.36f, 1};
    Engine::Color cBad{0.95f, 0.25f, 0.2f, 1};
    Engine::Ref<Engine::GameObject> goWifiBadNotify;
    float valueGood = 50;         // ms
    float valueBad = 300;         // ms
    float valueChangeImage = 200; // ms

    template <class B>
    static void Reflect(B& b) {
        b.Field("imgWifi", &ZuWifi::imgWifi)
            .Field("txtWifi", &ZuWifi::txtWifi)
            .Field("sprWifis", &ZuWifi::sprWifis)
            .Field("cGood", &ZuWifi::cGood)
            .Field("cBad", &ZuWifi::cBad)
            .Field("goWifiBadNotify", &ZuWifi::goWifiBadNotify)
            .Field("valueGood", &ZuWifi::valueGood)
            .Field("valueBad", &ZuWifi::valueBad)
            .Field("valueChangeImage", &ZuWifi::valueChangeImage);
    }

    void ClearUI();
    void SetValue(float value);
    // 0 at valueGood or below, 1 at valueBad or above, linear between.
    float BadShare(float value) const;

    void Start() override { ClearUI(); }

private:
    void Paint(const Engine::Color& color, bool bad);
};

} // namespace ZuSdk
