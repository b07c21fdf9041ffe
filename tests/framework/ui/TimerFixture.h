#pragma once
// A runtime with the UI and framework types registered, exact frame steps (binary fractions
// of a second, so waits land on whole frames), and builders for labels and flip cells.

#include "framework/ui/FrameworkUiTypes.h"
#include "framework/ui/ZuClockItem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/WallClock.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"
#include "tests/support/EngineFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace ZuSdk::TimerTest {

// The colours the timers' special phase switches between.
inline const Engine::Color kRed{1, 0, 0, 1};
inline const Engine::Color kWhite{1, 1, 1, 1};

class TimerFixture : public EngineTest::EngineFixture {
public:
    static constexpr float kStep = 0.25f;

    void SetUp() override {
        Engine::RegisterRenderTypes();
        Engine::RegisterUiTypes();
        RegisterFrameworkUiTypes();
        EngineFixture::SetUp();
    }

    void TearDown() override {
        Engine::Time::SetTimeScale(1);
        EngineFixture::TearDown();
    }

    // Runs frames of `step` seconds until `seconds` have passed.
    void Run(float seconds, float step = kStep) {
        const int frames = static_cast<int>(std::lround(seconds / step));
        for (int i = 0; i < frames; ++i) runtime().Frame(step);
    }

    // The application spends `seconds` in the background without running a frame.
    void Background(double seconds) {
        runtime().SetPaused(true);
        Engine::WallClock::Advance(seconds);
        runtime().SetPaused(false);
    }

    static Engine::Text* Label(const std::string& name, Engine::GameObject* parent = nullptr) {
        auto* go = Engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
        return go->AddComponent<Engine::Text>();
    }

    // A cell with its three labels; with `clipSeconds` > 0 an Animator with a "Change" clip
    // of that length on the cell reporting OnChangeDone.
    static ZuClockItem* Cell(const std::string& name, float clipSeconds = 0) {
        auto* go = Engine::GameObject::Create(name);
        auto* cell = go->AddComponent<ZuClockItem>();
        cell->txt1 = Label("Txt1", go);
        cell->txt2 = Label("Txt2", go);
        cell->txt3 = Label("Txt3", go);
        if (clipSeconds > 0) {
            auto* anim = go->AddComponent<Engine::Animator>();
            Engine::AnimatorClip clip;
            clip.name = clip.trigger = "Change";
            clip.event = "OnChangeDone";
            Engine::AnimatorTrack track;
            track.target = "Txt3";
            track.to = {1, 1, 1};
            track.hasFrom = true;
            track.from = {1, 0, 1};
            track.duration = clipSeconds;
            clip.tracks.push_back(track);
            anim->clips.push_back(clip);
            cell->anim = anim;
        }
        return cell;
    }

    static std::vector<Engine::Ref<ZuClockItem>> Row(const std::string& name, float clipSeconds = 0) {
        return {Cell(name + "Tens", clipSeconds), Cell(name + "Ones", clipSeconds)};
    }

    // The row's resting digits, "62" for tens 6 and ones 2.
    static std::string Digits(const std::vector<Engine::Ref<ZuClockItem>>& row) {
        std::string out;
        for (const auto& cell : row) out += cell->txt1->text;
        return out;
    }
};

} // namespace ZuSdk::TimerTest
