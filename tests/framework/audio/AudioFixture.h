#pragma once
// A runtime with the silent audio backend (sounds "play" for their clip's length on the
// unscaled clock) and a bare audio controller that makes its own music source and pool.

#include "framework/audio/FrameworkAudioTypes.h"
#include "framework/audio/ZuAudioController.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "tests/support/EngineFixture.h"

#include <string>

namespace ZuSdk::AudioTest {

class AudioFixture : public EngineTest::EngineFixture {
public:
    void SetUp() override {
        RegisterFrameworkAudioTypes();
        EngineFixture::SetUp();
        Engine::AudioSystem::Start(Engine::AudioBackendKind::Silent);
    }
    void TearDown() override {
        Engine::AudioSystem::Shutdown();
        EngineFixture::TearDown();
    }

    // A new controller after its first frame (the settings read).
    ZuAudioController* NewController() {
        auto* controller = Engine::GameObject::Create("Audio")->AddComponent<ZuAudioController>();
        Frames(1);
        return controller;
    }

    static Engine::AudioClipRef Clip(const std::string& name) {
        return Engine::Resources::Load<Engine::AudioClip>(ZuAudioController::PATH + name);
    }
    static std::string NameOf(const Engine::AudioClipRef& clip) { return clip ? clip->name() : "<none>"; }
};

} // namespace ZuSdk::AudioTest
