#pragma once
// LMainMenu: the home screen between games. Total kills, the stage strip, the entries to the
// meta screens (settings, kill records, ranking, upgrades, gold tree) and the start button,
// which closes the menu and prepares a game (the lucky spin follows). The menu stays open
// under the screens it opens.
//
// The gold tree entry is hidden for the first kTreeGoldAfterInstall seconds after install;
// after that it shows the planted tree's countdown, or the badge when no tree grows (ready to
// plant or to collect). The countdown runs only while the menu is shown; when it ends the
// time hides, and the badge waits for the next show or reload.

#include "framework/ui/ZuCountDownLite.h"
#include "framework/ui/ZuLayer.h"
#include "game/screens/UILMainMenuStageProgress.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <vector>

namespace Dino {

class LMainMenu : public ZuSdk::ZuLayer {
public:
    static constexpr double kTreeGoldAfterInstall = 120; // seconds

    std::vector<Engine::Ref<Engine::GameObject>> goUIs; // what the developer panel hides
    Engine::Ref<Engine::Text> txtTotalKill;
    Engine::Ref<Engine::GameObject> goTreeGold;
    Engine::Ref<Engine::GameObject> goTreeGoldTime;
    Engine::Ref<Engine::GameObject> goTreeGoldNotify;
    Engine::Ref<ZuSdk::ZuCountDownLite> zuTreeGoldCountdown;
    std::vector<Engine::Ref<Engine::GameObject>> goRanks; // shown when the remote showRank allows
    Engine::Ref<UILMainMenuStageProgress> stageProgress;
    Engine::Ref<Engine::Button> btStart;
    Engine::Ref<Engine::Button> btSetting;
    Engine::Ref<Engine::Button> btKill;
    Engine::Ref<Engine::Button> btRank;
    Engine::Ref<Engine::Button> btUpgrade;
    Engine::Ref<Engine::Button> btTreeGold;

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<ZuSdk::ZuLayer>();
        b.Field("goUIs", &LMainMenu::goUIs)
            .Field("txtTotalKill", &LMainMenu::txtTotalKill)
            .Field("goTreeGold", &LMainMenu::goTreeGold)
            .Field("goTreeGoldTime", &LMainMenu::goTreeGoldTime)
            .Field("goTreeGoldNotify", &LMainMenu::goTreeGoldNotify)
            .Field("zuTreeGoldCountdown", &LMainMenu::zuTreeGoldCountdown)
            .Field("goRanks", &LMainMenu::goRanks)
            .Field("stageProgress", &LMainMenu::stageProgress)
            .Field("btStart", &LMainMenu::btStart)
            .Field("btSetting", &LMainMenu::btSetting)
            .Field("btKill", &LMainMenu::btKill)
            .Field("btRank", &LMainMenu::btRank)
            .Field("btUpgrade", &LMainMenu::btUpgrade)
            .Field("btTreeGold", &LMainMenu::btTreeGold);
    }

    // The gold tree entry from the install time and the save record's tree (see above).
    void LoadTreeGold();
    void ShowAllUI();
    void HideAllUI();
    // Alpha 0 on every goUIs element under the developer panel's hide switch, else 1.
    void ShowHideUI();

    // Closes the menu, takes the remote frenzy order, PrepareGame(false).
    void BtStartClickListener();
    void BtSettingClickListener();
    void BtKillClickListener();
    // Opens the ranking at the player's stored rank.
    void BtRankClickListener();
    void BtUpgradeClickListener();
    void BtTreeGoldClickListener();

    void StartLayer() override;
    void ShowLayer() override;
    void ReloadLayer() override;
    void HideLayer() override;

private:
    bool CountdownShown() const;
};

} // namespace Dino
