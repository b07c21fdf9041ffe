// SoundManager and its buttons: which children become sounds, what the three switches do to
// playing and to volumes, and what each button does.

#include "support/EngineFixture.h"

#include "platform/audio/AudioSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Settings.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedHaptics.h"
#include "platform/ui/Button.h"
#include "platform/engine/Template.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTypes.h"
#include "sdk/common/BtnOnOffSound.h"
#include "sdk/common/BtnSound.h"
#include "sdk/common/BtnVibration.h"
#include "sdk/common/CommonTypes.h"
#include "sdk/common/SoundManager.h"

#include <optional>

namespace SoundManagerTest {

using namespace KelvoCommon;

// Tests SoundManager and its buttons over a silent audio backend. NewManager builds a small tree
// of sounds and wakes it in one go, and Source then reaches the audio source behind a registered
// name. The switches are static and are also stored in the settings, so the tests check both
// places, along with what is playing, the volumes and the pulses recorded by the simulated
// haptics. The button tests press the components directly and look at the same state.
class SoundManagerTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::AudioSystem::Start(Engine::AudioBackendKind::Silent);
    }
    void TearDown() override {
        // Audio stops before the engine fixture is torn down, the reverse of the order in SetUp.
        Engine::AudioSystem::Shutdown();
        EngineFixture::TearDown();
    }

    static void AddSound(Engine::GameObject* parent, const std::string& name, bool isMusic, float volume) {
        auto* go = Engine::GameObject::Create(name, parent->transform());
        auto* source = go->AddComponent<Engine::AudioSource>();
        // The sounds share one clip, so the tests tell them apart by object name and volume.
        source->SetClip(Engine::Resources::Load<Engine::AudioClip>("Sounds/Click"));
        source->SetVolume(volume);
        source->SetLoop(isMusic);
        go->AddComponent<Sound>()->isMusic = isMusic;
    }
    // "Click" (effect, 0.8), "Theme" (music, 0.6), an inactive "Hidden", a second "Click", then "Late".
    SoundManager* NewManager() {
        auto* root = Engine::GameObject::Create("Sounds");
        // Kept inactive while the tree is built, so that nothing wakes before the five children
        // and the manager are in place. Switching the root on at the end wakes them together.
        root->SetActive(false);
        AddSound(root, "Click", false, 0.8f);
        AddSound(root, "Theme", true, 0.6f);
        AddSound(root, "Hidden", false, 1.0f);
        // Switched off on its own, so it stays inactive when the root is switched on.
        root->transform()->Find("Hidden")->gameObject()->SetActive(false);
        AddSound(root, "Click", false, 0.5f);
        AddSound(root, "Late", false, 1.0f);
        auto* manager = root->AddComponent<SoundManager>();
        root->SetActive(true);
        return manager;
    }
    static Engine::AudioSource* Source(SoundManager* manager, const std::string& name) {
        // Uses at, which throws for a name that was not registered, so a wrong name ends the test
        // there instead of adding an empty entry to the map.
        return manager->dicSound.at(name)->audioSound.Get();
    }
};

TEST_F(SoundManagerTest, ChildrenAreRegisteredByNameUntilTheFirstRepeatedName) {
    Engine::LogCapture log;
    SoundManager* manager = NewManager();
    EXPECT_EQ(SoundManager::INSTANCE.Get(), manager);
    // Five children leave two entries: Click and Theme go in, Hidden is passed over as inactive,
    // and the second Click ends the scan before Late is reached.
    EXPECT_EQ(manager->dicSound.size(), 2u);
    EXPECT_TRUE(manager->dicSound.contains("Click"));
    EXPECT_TRUE(manager->dicSound.contains("Theme"));
    EXPECT_FALSE(manager->dicSound.contains("Late"));
    EXPECT_FALSE(manager->dicSound.contains("Hidden"));
    EXPECT_TRUE(log.Contains("Sound exist: Click"));
    ASSERT_EQ(manager->listMusic.size(), 1u);
    EXPECT_FLOAT_EQ(Source(manager, "Click")->volume(), 0.8f); // the first one of the name
}

TEST_F(SoundManagerTest, SwitchesAreReadFromTheSettingsWhenItWakes) {
    struct Case {
        std::optional<int> stored;
        bool on;
    };
    // A missing setting counts as on, and of the stored numbers tried here just 1 does: 2 is off,
    // the same as 0.
    for (const Case& c : {Case{std::nullopt, true}, Case{1, true}, Case{0, false}, Case{2, false}}) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "none");
        // A new runtime for each case. The settings must be written before NewManager, because the
        // manager reads them while it wakes.
        runtime_.reset();
        StartRuntime();
        if (c.stored) {
            Engine::Settings::SetInt("onSound", *c.stored);
            Engine::Settings::SetInt("onMusic", *c.stored);
            Engine::Settings::SetInt("onVibration", *c.stored);
        }
        NewManager();
        EXPECT_EQ(SoundManager::onSound, c.on);
        EXPECT_EQ(SoundManager::onMusic, c.on);
        EXPECT_EQ(SoundManager::onVibration, c.on);
    }
}

TEST_F(SoundManagerTest, EffectsPlayOnlyWithTheSoundSwitchOnAndUnknownNamesDoNothing) {
    EXPECT_NO_THROW(SoundManager::Play("Click")); // no manager yet
    SoundManager* manager = NewManager();
    SoundManager::OnSound(false);
    // The fallback of -1 tells a stored 0 from a setting that was not written at all.
    EXPECT_EQ(Engine::Settings::GetInt("onSound", -1), 0);
    SoundManager::Play("Click");
    EXPECT_FALSE(Source(manager, "Click")->isPlaying());
    SoundManager::OnSound(true);
    EXPECT_EQ(Engine::Settings::GetInt("onSound", -1), 1);
    SoundManager::Play("Click");
    EXPECT_TRUE(Source(manager, "Click")->isPlaying());
    SoundManager::Stop("Click");
    EXPECT_FALSE(Source(manager, "Click")->isPlaying());
    // Late exists as a child but was not registered, as it comes after the repeated Click, so it
    // is treated like an unknown name.
    EXPECT_NO_THROW(SoundManager::Play("Late"));
    EXPECT_NO_THROW(SoundManager::Stop("Nothing"));
}

TEST_F(SoundManagerTest, MusicPlaysSilentlyWhileOffAndTurningItOnRestoresItsVolume) {
    SoundManager* manager = NewManager();
    Frames(1);
    SoundManager::OnMusic(false);
    // Unlike an effect, music does start while its switch is off, at volume 0. Turning the switch
    // on then just has to bring back the 0.6 given in NewManager, without another Play.
    SoundManager::Play("Theme");
    Engine::AudioSource* theme = Source(manager, "Theme");
    EXPECT_TRUE(theme->isPlaying());
    EXPECT_FLOAT_EQ(theme->volume(), 0.0f);
    SoundManager::OnMusic(true);
    EXPECT_EQ(Engine::Settings::GetInt("onMusic", -1), 1);
    EXPECT_FLOAT_EQ(theme->volume(), 0.6f);
    EXPECT_TRUE(theme->isPlaying());
}

TEST_F(SoundManagerTest, VibrationGoesToTheHapticsServiceWhileOn) {
    auto* haptics = Engine::Services::SimulatedHapticsService();
    ASSERT_NE(haptics, nullptr);
    // No manager is made in this test, so the vibration calls are shown to work without one.
    SoundManager::Vibrate();
    SoundManager::VibrateMedium();
    SoundManager::OnVibration(false);
    SoundManager::Vibrate();
    EXPECT_EQ(Engine::Settings::GetInt("onVibration", -1), 0);
    // Three calls but two pulses: the last one came after the switch was turned off.
    ASSERT_EQ(haptics->pulses().size(), 2u);
    EXPECT_EQ(haptics->pulses()[0].kind, Engine::HapticKind::LightImpact);
    EXPECT_EQ(haptics->pulses()[1].kind, Engine::HapticKind::MediumImpact);
}

TEST_F(SoundManagerTest, PressingSoundAndVibrationButtons) {
    SoundManager* manager = NewManager();
    auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>("Bt");
    go->AddComponent<BtnSound>();
    go->AddComponent<BtnVibration>();
    Engine::PointerEventData e;
    // Calls the handlers directly, with no pointer input involved. The casts turn two unrelated
    // button types into the one interface, so that both fit in the same list.
    for (auto* handler : {static_cast<Engine::IPointerDownHandler*>(go->GetComponent<BtnSound>()),
                          static_cast<Engine::IPointerDownHandler*>(go->GetComponent<BtnVibration>())})
        handler->OnPointerDown(e);
    // No soundName was set on the button, so Click is what it plays by default.
    EXPECT_TRUE(Source(manager, "Click")->isPlaying());
    // One pulse from two presses: the sound button does not vibrate.
    EXPECT_EQ(Engine::Services::SimulatedHapticsService()->pulses().size(), 1u);
}

TEST_F(SoundManagerTest, OnOffButtonShowsTheLastSetSwitchAndTogglesEverySetOne) {
    struct Case {
        bool sound, music, vibration;
        bool shownBefore; // with sound on, music off, vibration on
    };
    // The shown state is that of the last set switch in the order sound, music, vibration. With
    // sound and music set, music's off hides sound's on; with the three set, vibration is last and
    // on. With none set the button shows off.
    const Case cases[] = {
        {true, false, false, true}, {false, true, false, false},
        {true, true, false, false}, // music's state replaces sound's
        {true, true, true, true},   {false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sound) + std::to_string(c.music) + std::to_string(c.vibration));
        // The switches are static and the previous case has toggled them, so each case puts them
        // back to on, off, on.
        SoundManager::OnSound(true);
        SoundManager::OnMusic(false);
        SoundManager::OnVibration(true);
        auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>("BtSwitch");
        auto* on = Engine::GameObject::Create("On", go->transform());
        auto* off = Engine::GameObject::Create("Off", go->transform());
        auto* button = go->AddComponent<Engine::Button>();
        auto* toggle = go->AddComponent<BtnOnOffSound>();
        toggle->sound = c.sound;
        toggle->music = c.music;
        toggle->vibration = c.vibration;
        toggle->bodyOn = on;
        toggle->bodyOff = off;
        // The fields above must be filled in before this frame, after which the button shows its
        // first state.
        Frames(1);
        EXPECT_EQ(on->activeSelf(), c.shownBefore);
        EXPECT_EQ(off->activeSelf(), !c.shownBefore);

        button->Press();
        // Sound starts on, so being toggled leaves it off and being left alone leaves it on: the
        // result is the opposite of c.sound. Music starts off, which is why its line has no
        // negation.
        EXPECT_EQ(SoundManager::onSound, !c.sound);
        EXPECT_EQ(SoundManager::onMusic, c.music);
        EXPECT_EQ(SoundManager::onVibration, !c.vibration);
        const bool anySet = c.sound || c.music || c.vibration;
        // A press flips what is shown if at least one switch is set. For sound alone, On goes from
        // shown to hidden. With none set there is nothing to toggle and On stays hidden.
        EXPECT_EQ(on->activeSelf(), anySet ? !c.shownBefore : false);
        Engine::Destroy(go);
        Frames(1);
    }
}

TEST_F(SoundManagerTest, TheButtonTypesAreRegisteredForTemplates) {
    RegisterCommonTypes();
    std::string error;
    // bodyOn refers to the child "On" by its name, while bodyOff is null, so the template has to
    // load with one reference filled and the other left empty.
    auto node = Engine::Json::parse(R"({"name": "Bt", "transform": {"type": "RectTransform"},
        "components": [{"type": "Button"}, {"type": "BtnSound", "soundName": "Win"}, {"type": "BtnVibration"},
                       {"type": "BtnOnOffSound", "music": true, "bodyOn": "On", "bodyOff": null}],
        "children": [{"name": "On"}]})");
    // The template uses Button and RectTransform, so the UI types have to be registered before
    // FromJson, just like the common ones above.
    Engine::RegisterUiTypes();
    auto made = Engine::Template::FromJson(node, "Test/Bt.json", error);
    ASSERT_TRUE(made) << error;
    EXPECT_EQ(made->prototype().GetComponent<BtnSound>()->soundName, "Win");
    EXPECT_TRUE(made->prototype().GetComponent<BtnOnOffSound>()->music);
}

} // namespace SoundManagerTest
