#pragma once
// LTestMenu: the test layer shown where the main menu will be, until that screen exists: the
// game's title and a PLAY button that starts a game at level 1 as the menu's start button and
// a declined lucky spin would (PrepareGame, then StartGame(1)).

#include "framework/ui/ZuLayer.h"
#include "platform/ui/Button.h"

namespace Dino {

class LTestMenu : public ZuSdk::ZuLayer {
public:
    Engine::Ref<Engine::Button> btPlay;

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<ZuSdk::ZuLayer>();
        b.Field("btPlay", &LTestMenu::btPlay);
    }

    void StartLayer() override;
    void BtPlayClickListener();
};

// Shows LTestMenu over the arena whenever the arena is ready, no game runs, nothing is paused
// and no main menu exists. Ticked once a frame by the app (not in --start-game runs).
class MenuStandIn {
public:
    static constexpr const char* kLayer = "LTestMenu";
    static constexpr const char* kMainMenu = "UI/Layers/LMainMenu";
    void Tick();

private:
    int readyFrames_ = 0;
    bool menuChecked_ = false;
    bool giveUp_ = false; // the real menu exists, or the test layer cannot be built
};

} // namespace Dino
