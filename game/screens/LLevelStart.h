#pragma once
// LLevelStart: offers the level the lucky spin picked over the species' model on the preview
// stage. A rewarded ad starts the game at that level; declining starts it at level 1. An ad
// that is not granted leaves the offer open (with the "check internet" toast). Answered once
// per Init.

#include "framework/ui/ZuLayer.h"
#include "game/screens/UIStageView.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string_view>

namespace Dino {

class LLevelStart : public ZuSdk::ZuLayer {
public:
    Engine::Ref<Engine::Text> txtLevel;
    int level = 1;
    Engine::Ref<Engine::Image> imgShowcase; // the offered species' icon, where no stage is
    Engine::Ref<UIStageView> stageView;     // the offered species' model on the showcase stage
    Engine::Ref<Engine::Button> btOk;
    Engine::Ref<Engine::Button> btClose;

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<ZuSdk::ZuLayer>();
        b.Field("txtLevel", &LLevelStart::txtLevel)
            .Field("level", &LLevelStart::level)
            .Field("imgShowcase", &LLevelStart::imgShowcase)
            .Field("stageView", &LLevelStart::stageView)
            .Field("btOk", &LLevelStart::btOk)
            .Field("btClose", &LLevelStart::btClose);
    }

    // "Level " + level; the preview stage shows that level's species moving.
    void Init(int level);

    // Rewarded "LLevelStart_BtOK"; granted: close, StartGame(level).
    void BtOkClickListener();
    // Interstitial "UI_LLevelStart_BtNoThank"; close, StartGame(1).
    void BtCloseClickListener();

    void StartLayer() override;
    void ShowLayer() override;
    void HideLayer() override;

private:
    // Closes, plays `sound` (none when empty) and starts the game.
    void Start(int startLevel, std::string_view sound);

    bool answered_ = true; // until Init
};

} // namespace Dino
