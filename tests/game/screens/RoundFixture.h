#pragma once
// The screens fixture with the audio controller of the game (its clips, so played sounds are
// counted by the journal), the static assets (icons) and helpers for the round's screens.

#include "ScreensFixture.h"

#include "framework/audio/ZuAudioController.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Journal.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/services/SimulatedAnalytics.h"
#include "sdk/AnalyticsManager.h"

namespace DinoTest {

inline constexpr const char* kToast = "CHECK INTERNET. PLEASE TRY AGAIN";

class RoundFixture : public ScreensFixture {
public:
    void SetUp() override {
        ScreensFixture::SetUp();
        for (const char* path : {"Data/ZuAudioController", "Data/AssetStaticController"})
            if (const auto prefab = Engine::Resources::Load<Engine::Template>(path)) Engine::Instantiate(*prefab);
        Frames(1);
        Engine::Journal::Reset();
    }
    static int Sounds(const char* name) { return Engine::Journal::Get("sound", name); }
    static bool Active(const Engine::Ref<Engine::GameObject>& object) { return object && object->activeInHierarchy(); }
    static bool IsShown(const ZuSdk::ZuLayer* layer) { return layer && layer->gameObject()->activeSelf(); }
    double Gold() const { return Dino::DatabaseController::_user->gold; }
    // Analytics events of `name` the screens logged (through Kelvo::AnalyticsManager) since
    // the service was marked up with AnalyticsUp().
    static void AnalyticsUp() { Kelvo::AnalyticsManager::serviceInitialized = true; }
    static int AnalyticsEvents(const std::string& name) {
        int count = 0;
        for (const auto& event : Engine::Services::SimulatedAnalyticsService()->Events()) count += event.name == name;
        return count;
    }
    // Runs frames until `done` or `seconds` of frame time have passed; whether it got done.
    template <class F>
    bool FramesUntil(F done, double seconds) {
        for (double t = 0; t < seconds; t += kDt) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
};

} // namespace DinoTest
