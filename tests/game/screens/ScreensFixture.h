#pragma once
// The GamePlay scene with the real in-play screens (their templates under UI/Layers), a save
// store, the remote settings at their defaults and the ads facade over the simulated mediation
// SDK, initialised and loaded, whose shows a test decides with Decide(grant | decline | fail).
// Toasts are collected instead of logged.

#include "apps/dino/GameSetup.h"
#include "framework/ui/ZuLayerController.h"
#include "game/data/DatabaseController.h"
#include "game/play/GamePlayController.h"
#include "game/screens/ScreenNotify.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/WallClock.h"
#include "platform/physics/Collider.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAdMediation.h"
#include "platform/ui/Button.h"
#include "sdk/KelvoAdsSdk.h"
#include "sdk/KelvoAppOpenManager.h"
#include "sdk/KelvoConfig.h"
#include "sdk/KelvoSdk.h"
#include "sdk/RemoteConfig.h"
#include "sdk/SdkSetup.h"
#include "support/EngineFixture.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace DinoTest {

class ScreensFixture : public EngineTest::EngineFixture {
public:
    static constexpr int64_t kFirstOpen = 1'700'000'000;

    void SetUp() override {
        Dino::RegisterAllTypes(); // the game's own list: a type it misses fails here
        Kelvo::ResetSdkState();   // the configuration records are the process's
        EngineFixture::SetUp();
        Dino::SetScreenNotifyHandler([this](std::string_view text) { toasts.emplace_back(text); });

        // Long past the start-up delay of interstitials.
        Engine::WallClock::Pin(kFirstOpen * 1000);
        Kelvo::KelvoSdk::timeFirstOpen = kFirstOpen - 3600;
        Kelvo::KelvoConfig::Init();
        Kelvo::RemoteConfig::CONFIG.DecodeData();
        ads = Engine::Services::SimulatedAds();
        ads->SetPresenter(std::make_unique<Engine::HeadlessAdPresenter>(false));
        Kelvo::KelvoAppOpenManager::needShowAppOpenFirst = false;
        Kelvo::KelvoAdsSdk::InitAds();

        Engine::GameObject::Create("DatabaseController")->AddComponent<Dino::DatabaseController>();
        Engine::SceneManager::LoadSceneAsync("GamePlay");
        Frames(20); // the scene starts, the arena is measured, every ad unit has loaded
        controller = Dino::GamePlayController::Instance();
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(Dino::DatabaseController::_user, nullptr);
    }

    void TearDown() override {
        Dino::SetScreenNotifyHandler(nullptr);
        Engine::Time::SetTimeScale(1);
        EngineFixture::TearDown();
        Kelvo::ResetSdkState();
    }

    // Lets interstitials through the interval rule again.
    static void AllowInterstitial() { Kelvo::KelvoAdsSdk::s_lastTimeShowInter = -100000; }

    // Decides the full-screen ad that is up (or the next one) and lets it end.
    void Decide(Engine::AdOutcome outcome) {
        ads->Script(outcome);
        Frames(3);
    }
    // The format of the full-screen ad that is up, or nullopt.
    std::optional<Engine::AdFormat> Showing() const {
        const auto view = ads->CurrentView();
        return view ? std::optional<Engine::AdFormat>(view->format) : std::nullopt;
    }

    // Presses a button as the player would (it must be interactable).
    static void Press(Engine::GameObject* object) {
        ASSERT_NE(object, nullptr);
        Engine::Button* button = object->GetComponent<Engine::Button>();
        ASSERT_NE(button, nullptr) << object->name();
        ASSERT_TRUE(button->IsInteractable()) << object->name();
        button->Press();
    }

    template <class T>
    T* Show(const std::string& name) {
        ZuSdk::ZuLayer* layer = ZuSdk::ZuLayerController::Instance()->ShowLayer(name);
        T* typed = dynamic_cast<T*>(layer);
        EXPECT_NE(typed, nullptr) << name;
        return typed;
    }
    template <class T>
    T* Shown() const {
        return ZuSdk::ZuLayerController::Instance()->GetLayer<T>();
    }

    Dino::GamePlayController* controller = nullptr;
    Engine::SimulatedAdMediation* ads = nullptr;
    std::vector<std::string> toasts;
};

} // namespace DinoTest
