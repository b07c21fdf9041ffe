// The settings popup and the developer panel with their real templates: each switch from
// either state (tick, live switch, stored key, the click heard), the version and the flag,
// the close's interstitial; the developer hide switch over the menu, the HUD and the pad, as
// they are shown and shown again.

#include "RoundFixture.h"

#include "framework/app/ZuGameConfig.h"
#include "framework/services/ZuSettingKeys.h"
#include "game/play/DeveloperUi.h"
#include "game/play/GameNames.h"
#include "game/play/HapticController.h"
#include "game/play/UIAttackPad.h"
#include "game/screens/LDeveloper.h"
#include "game/screens/LMoneyBar.h"
#include "game/screens/LGamePlay.h"
#include "game/screens/LLuckySpin.h"
#include "game/screens/LMainMenu.h"
#include "game/screens/LSetting.h"
#include "platform/engine/Settings.h"
#include "platform/engine/ServiceInstance.h"
#include "platform/services/AppInfo.h"
#include "platform/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace DinoTest {
namespace {

using Dino::LSetting;
using ZuSdk::ZuAudioController;

// Every test here starts on the main menu that RoundFixture leaves shown and reaches the popup
// through the menu's real settings button. SetUp asserts the menu and both controllers first,
// because Open, SetLive and the restart test dereference them without checking.
class SettingTest : public RoundFixture {
protected:
    void SetUp() override {
        RoundFixture::SetUp();
        menu = Shown<Dino::LMainMenu>();
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(ZuAudioController::Instance(), nullptr);
        ASSERT_NE(Dino::HapticController::Instance(), nullptr);
    }
    // Opens the popup as a player would, so the menu has to be shown and any earlier popup closed.
    // The check on the popup is an EXPECT, which lets a null come back; a caller that must stop on
    // failure asserts on the result.
    LSetting* Open() {
        Press(menu->btSetting->gameObject());
        Frames(30); // opened
        LSetting* setting = Shown<LSetting>();
        EXPECT_TRUE(IsShown(setting));
        return setting;
    }
    Dino::LMainMenu* menu = nullptr;
};

enum class Switch { Sound, Music, Vibration };

// One row of the switch test: the state the switch is put in before the popup opens, and how many
// click sounds the press must then record.
struct SwitchCase {
    const char* name;
    Switch which;
    bool before;
    int clicks; // the click is played before the switch moves
};

// Reads the process-wide flags that the rest of the game acts on, not the popup's ticks, so a tick
// that moves without its switch is caught. The last return is reached only by a value outside the
// enum.
bool Live(Switch which) {
    switch (which) {
        case Switch::Sound: return ZuAudioController::isSoundOn;
        case Switch::Music: return ZuAudioController::isMusicOn;
        case Switch::Vibration: return Dino::HapticController::isHapticOn;
    }
    return false;
}

// Goes through the controllers' own setters instead of writing the flags, so both controllers have
// to exist when it is called.
void SetLive(Switch which, bool on) {
    switch (which) {
        case Switch::Sound: ZuAudioController::Instance()->SetSoundOn(on); break;
        case Switch::Music: ZuAudioController::Instance()->SetMusicOn(on); break;
        case Switch::Vibration: Dino::HapticController::Instance()->SetOnOff(on); break;
    }
}

TEST_F(SettingTest, EachSwitchShowsItsStateFlipsAndIsStored) {
    // Only the sound switch can silence the click. "sound off" expects 0 because the click comes
    // while sound is still off, and "sound on" expects 1 although the press ends with sound off.
    // The music and vibration rows run with sound on, so they expect 1 from either state.
    const SwitchCase cases[] = {
        {"sound on", Switch::Sound, true, 1},         {"sound off", Switch::Sound, false, 0},
        {"music on", Switch::Music, true, 1},         {"music off", Switch::Music, false, 1},
        {"vibration on", Switch::Vibration, true, 1}, {"vibration off", Switch::Vibration, false, 1},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts with all three on, since the row before leaves its switch flipped:
        // "sound on" ends with sound off, which would mute the click that the music rows count.
        for (Switch s : {Switch::Sound, Switch::Music, Switch::Vibration}) SetLive(s, true);
        SetLive(c.which, c.before);
        LSetting* setting = Open();
        ASSERT_NE(setting, nullptr);
        struct Row {
            Switch which;
            Engine::Ref<Engine::GameObject> tick;
            Engine::Ref<Engine::Button> button;
            const char* key;
        };
        // Keep these rows in the order of the Switch enumerators, because the row under test is
        // picked below with the enumerator's value as the index.
        const Row rows[] = {
            {Switch::Sound, setting->goSoundTick, setting->btSound, ZuSdk::SettingKeys::SoundOn.data()},
            {Switch::Music, setting->goMusicTick, setting->btMusic, ZuSdk::SettingKeys::MusicOn.data()},
            {Switch::Vibration, setting->goVibrationTick, setting->btVibration, Dino::SettingKeys::HapticOn.data()},
        };
        // Only the tick under test may be off. For "music off" the sound and vibration rows expect
        // true because they are other switches, and the music row expects false.
        for (const Row& row : rows) EXPECT_EQ(Active(row.tick), row.which != c.which || c.before);
        const Row& row = rows[int(c.which)];
        // Cleared after opening, so that the menu button's own press is not counted with the
        // switch's click.
        Engine::Journal::Reset();
        Press(row.button->gameObject());
        Frames(1);
        EXPECT_EQ(Sounds("sfx_buttonclick"), c.clicks);
        EXPECT_EQ(Live(c.which), !c.before);
        EXPECT_EQ(Active(row.tick), !c.before);
        // The default of −1 tells a key that was never written from a stored 0.
        EXPECT_EQ(Engine::Settings::GetInt(row.key, -1), c.before ? 0 : 1);
        for (const Row& other : rows)
            EXPECT_TRUE(other.which == c.which || Live(other.which)) << "one press moves one switch";
        // The next row presses the menu's button again, so the popup has to be gone by then.
        setting->Close();
        Frames(30);
    }
}

// A new launch: the controllers and their process-wide switches start afresh and read the
// store; the popup shows what was stored, even before anything has vibrated.
TEST_F(SettingTest, StoredSwitchesShowAfterARestart) {
    for (bool stored : {false, true}) {
        SCOPED_TRACE(stored);
        Engine::Destroy(ZuAudioController::Instance()->gameObject());
        Engine::Destroy(Dino::HapticController::Instance()->gameObject());
        Frames(1); // the audio controller stores its switches as it goes
        // Written only after the old controllers are gone; written earlier, the values could be
        // replaced by what the audio controller stores when it is destroyed.
        for (std::string_view key :
             {ZuSdk::SettingKeys::SoundOn, ZuSdk::SettingKeys::MusicOn, Dino::SettingKeys::HapticOn})
            Engine::Settings::SetInt(key, stored ? 1 : 0);
        // All flags start on, so in the pass with stored = false an unticked switch can only come
        // from the store. In the other pass flags and store agree, which makes the first pass the
        // stricter one.
        ZuAudioController::isSoundOn = true;
        ZuAudioController::isMusicOn = true;
        Dino::HapticController::isHapticOn = true;
        // Only this template is instantiated by hand. The test does not call on the haptic
        // controller again, so the vibration tick must be right without its help.
        const auto prefab = Engine::Resources::Load<Engine::Template>("Data/ZuAudioController");
        ASSERT_TRUE(prefab);
        Engine::Instantiate(*prefab);
        Frames(2);
        LSetting* setting = Open();
        EXPECT_EQ(Active(setting->goSoundTick), stored);
        EXPECT_EQ(Active(setting->goMusicTick), stored);
        EXPECT_EQ(Active(setting->goVibrationTick), stored);
        setting->Close();
        Frames(30);
    }
}

TEST_F(SettingTest, ASwitchChangedElsewhereShowsOnTheNextShow) {
    LSetting* setting = Open();
    ASSERT_TRUE(Active(setting->goMusicTick));
    setting->Close();
    Frames(30);
    // Changed while the popup is closed, so ticks set once at the first opening would now be out
    // of date.
    ZuAudioController::Instance()->SetMusicOn(false);
    setting = Open();
    EXPECT_FALSE(Active(setting->goMusicTick));
    // The press has to flip the live value, which is off. A popup still working from the state of
    // its first opening would switch music off again and fail both checks below.
    Press(setting->btMusic->gameObject());
    EXPECT_TRUE(Active(setting->goMusicTick));
    EXPECT_TRUE(ZuAudioController::isMusicOn);
}

TEST_F(SettingTest, VersionAndTheFlagOfTheSavedCountry) {
    struct Case {
        std::optional<std::string> country;
        const char* flag;
    };
    // "de" shows that the code's case does not matter. An unknown code, no country and an empty
    // one all have to end at the default flag.
    for (const Case& c : {Case{"VN", "Flags/VN"}, Case{"de", "Flags/DE"}, Case{"XX", "Flags/Default"},
                          Case{std::nullopt, "Flags/Default"}, Case{"", "Flags/Default"}}) {
        SCOPED_TRACE(c.country.value_or("null"));
        // Set before the popup opens, because the flag is chosen from the user's country when it
        // is shown.
        Dino::DatabaseController::_user->country = c.country;
        LSetting* setting = Open();
        EXPECT_EQ(setting->txtVersion->text, "Version " + Engine::AppInfo::Version());
        ASSERT_TRUE(setting->imgCountry);
        EXPECT_EQ(setting->imgCountry->sprite.path, c.flag);
        Engine::Journal::Reset();
        Press(setting->btCountry->gameObject());
        EXPECT_EQ(Sounds("sfx_buttonclick"), 1);
        EXPECT_TRUE(IsShown(setting)) << "the flag only clicks";
        setting->Close();
        Frames(30);
    }
}

TEST_F(SettingTest, CloseAsksForItsInterstitialAndCloses) {
    // Has to come before the close button is pressed, or the request counted below might be held
    // back.
    AllowInterstitial();
    LSetting* setting = Open();
    Press(setting->btClose->gameObject());
    EXPECT_EQ(Engine::Journal::Get("ad", std::string(Dino::Placements::SettingClose)), 1);
    // Answers the interstitial that the close asked for; whether the popup has gone is read only
    // after this answer.
    Decide(Engine::AdOutcome::Grant);
    Frames(30);
    EXPECT_FALSE(IsShown(setting));
    EXPECT_TRUE(IsShown(menu)) << "the menu stays under the settings";
}

// Developer mode, as the start-up opens the panel.
class DeveloperTest : public RoundFixture {
protected:
    // Builds the developer configuration first and opens the panel last, so the panel comes up
    // with developer mode on and the hide switch off.
    void SetUp() override {
        RoundFixture::SetUp();
        // The configuration's own start-up (settings, install time) stays out of this test.
        Engine::GameObject* go = Engine::GameObject::Create("ZuGameConfig");
        go->SetActive(false);
        config = go->AddComponent<ZuSdk::ZuGameConfig>();
        config->isDeveloper = true;
        // The slot is filled by hand so that code asking for the configuration's instance gets
        // this one, with its developer flag set.
        Engine::InstanceSlot<ZuSdk::ZuGameConfig>::Set(config);
        Dino::DeveloperUi::isHide = false;
        developer = Show<Dino::LDeveloper>("LDeveloper");
        Frames(5);
        ASSERT_NE(developer, nullptr);
    }
    // The instance slot and the hide flag outlive a single test, so both are put back; otherwise
    // the next test could find this test's configuration or start with its UI hidden.
    void TearDown() override {
        Engine::InstanceSlot<ZuSdk::ZuGameConfig>::Set(nullptr);
        Dino::DeveloperUi::isHide = false;
        RoundFixture::TearDown();
    }
    // Hiding works through alpha and leaves the objects active and pressable, so Active would not
    // notice it.
    static float Alpha(const Engine::Ref<Engine::GameObject>& object) {
        return Engine::CanvasGroup::EffectOn(*object).alpha;
    }
    // Either layer may be null, and its loop then runs over an empty list. The checks on the panel
    // run in every call: its button stays visible and exactly one of the two icons is active,
    // matching the state.
    void ExpectHidden(const Dino::LMainMenu* menu, const Dino::LGamePlay* hud, bool hidden) {
        for (const auto& ui : menu ? menu->goUIs : std::vector<Engine::Ref<Engine::GameObject>>{})
            EXPECT_FLOAT_EQ(Alpha(ui), hidden ? 0.0f : 1.0f) << ui->name();
        for (const auto& ui : hud ? hud->goUIs : std::vector<Engine::Ref<Engine::GameObject>>{})
            EXPECT_FLOAT_EQ(Alpha(ui), hidden ? 0.0f : 1.0f) << ui->name();
        EXPECT_FLOAT_EQ(Alpha(developer->btHide->gameObject()), 1.0f) << "the panel's own button stays";
        EXPECT_EQ(Active(developer->goHiddenIcon), hidden);
        EXPECT_EQ(Active(developer->goShownIcon), !hidden);
    }
    ZuSdk::ZuGameConfig* config = nullptr;
    Dino::LDeveloper* developer = nullptr;
};

TEST_F(DeveloperTest, TheStartUpOpensThePanelOnTopInDeveloperModeOnly) {
    EXPECT_EQ(developer->position, ZuSdk::ZuLayer::Position::Top);
    const ZuSdk::ZuLayerController* layers = ZuSdk::ZuLayerController::Instance();
    // The last entry of the list is the one on top, so the panel has to be last.
    const auto& top = layers->LayersAt(ZuSdk::ZuLayer::Position::Top);
    EXPECT_EQ(top.back().Get(), developer) << "above the gold counter";
}

TEST_F(DeveloperTest, HideTakesTheGoldCounterAlongAndBringsItBack) {
    auto* bar = Shown<Dino::LMoneyBar>();
    ASSERT_NE(bar, nullptr);
    ASSERT_FLOAT_EQ(bar->Alpha(), 1.0f) << "over the menu the counter shows";
    Press(developer->btHide->gameObject());
    EXPECT_FLOAT_EQ(bar->Alpha(), 0.0f) << "at once, with the menu";
    Frames(30);
    EXPECT_FLOAT_EQ(bar->Alpha(), 0.0f) << "and it stays hidden";
    // Opened again while hidden (a new scene's counter), it comes up hidden.
    bar->Close();
    Frames(10);
    // The pointer is taken anew, since the old one must not be used after the close.
    bar = Show<Dino::LMoneyBar>("LMoneyBar");
    Frames(2);
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->Alpha(), 0.0f);
    Press(developer->btHide->gameObject());
    EXPECT_FLOAT_EQ(bar->Alpha(), 1.0f) << "back with the rest of the UI";

    // Outside developer mode the switch hides nothing.
    config->isDeveloper = false;
    // Set directly instead of through the button, to have the hide flag on while developer mode is
    // off. The counter may hide only when both are on.
    Dino::DeveloperUi::isHide = true;
    Frames(30);
    EXPECT_FLOAT_EQ(bar->Alpha(), 1.0f);
}

TEST_F(DeveloperTest, HideAppliesToTheShownLayersAndAgainWhenTheyAreShown) {
    auto* menu = Shown<Dino::LMainMenu>();
    ASSERT_NE(menu, nullptr);
    Press(developer->btHide->gameObject());
    EXPECT_TRUE(Dino::DeveloperUi::isHide);
    ExpectHidden(menu, nullptr, true);
    EXPECT_TRUE(menu->btStart->IsInteractable()) << "hidden, still pressable";

    // The game starts with the switch on: the HUD and the pad come up hidden.
    Press(menu->btStart->gameObject());
    Frames(10);
    auto* hud = Shown<Dino::LGamePlay>();
    ASSERT_NE(hud, nullptr);
    ExpectHidden(nullptr, hud, true);
    // The pad is reached through the round's controller, not through the layers, and its movement
    // hint is checked as inactive instead of transparent.
    Dino::UIAttackPad* pad = controller->_control.Get();
    ASSERT_NE(pad, nullptr);
    EXPECT_FALSE(Active(pad->goTutMove));

    // Back on: the shown HUD at once, the menu when it is shown again.
    Press(developer->btHide->gameObject());
    EXPECT_FALSE(Dino::DeveloperUi::isHide);
    ExpectHidden(nullptr, hud, false);
    // The test counts on the lucky spin having come up after the start; it is closed before the
    // menu is shown again.
    Shown<Dino::LLuckySpin>()->Close();
    Frames(10);
    menu = Show<Dino::LMainMenu>("LMainMenu");
    Frames(10);
    ExpectHidden(menu, hud, false);

    // Off again with both up, then the menu shown anew.
    Press(developer->btHide->gameObject());
    ExpectHidden(menu, hud, true);
    // A menu shown anew would come up visible if the switch acted only at the press, so hiding has
    // to be applied on each show as well.
    menu->Close();
    Frames(10);
    menu = Show<Dino::LMainMenu>("LMainMenu");
    Frames(10);
    ExpectHidden(menu, hud, true);
    // Four presses in all: the hide button three times and the start button once.
    EXPECT_EQ(Sounds("sfx_buttonclick"), 4);
}

} // namespace
} // namespace DinoTest
