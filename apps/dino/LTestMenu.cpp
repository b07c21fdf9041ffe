#include "apps/dino/LTestMenu.h"

#include "framework/audio/ZuAudioController.h"
#include "framework/ui/ZuLayerController.h"
#include "game/play/GamePlayController.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace Dino {
namespace {

// Frames after the arena was measured: the controller opens its layers one frame end later.
constexpr int kMenuSettleFrames = 3;

} // namespace

void LTestMenu::StartLayer() {
    ZuLayer::StartLayer();
    // The listener keeps a Ref and tests it, so a click that arrives after the layer is gone does
    // nothing.
    Engine::Ref<LTestMenu> self(this);
    if (btPlay)
        btPlay->onClick.AddListener([self] {
            if (self) self->BtPlayClickListener();
        });
}

void LTestMenu::BtPlayClickListener() {
    if (ZuSdk::ZuAudioController* audio = ZuSdk::ZuAudioController::Instance()) audio->PlaySound("sfx_buttonclick");
    Close();
    GamePlayController* controller = GamePlayController::Instance();
    if (!controller) return;
    controller->PrepareGame(false);
    controller->StartGame(1);
}

void MenuStandIn::Tick() {
    GamePlayController* controller = GamePlayController::Instance();
    // Losing readiness restarts the count, so three ready frames must follow one another: the
    // first two return below.
    if (!controller || controller->goSpwamCache.empty()) {
        readyFrames_ = 0;
        return;
    }
    if (++readyFrames_ < kMenuSettleFrames) return;
    if (GamePlayController::isPlaying || GamePlayController::PauseCount() > 0) return;
    ZuSdk::ZuLayerController* layers = ZuSdk::ZuLayerController::Instance();
    if (!layers || layers->GetLayer<LTestMenu>()) return;
    if (!menuChecked_) {
        giveUp_ = Engine::Resources::Locate(kMainMenu, {".json"}).has_value();
        menuChecked_ = true;
    }
    if (giveUp_) return;
    if (!layers->ShowLayer(kLayer)) {
        Engine::Log::Error(std::string("no ") + kLayer + " template; the arena has no menu");
        giveUp_ = true;
    }
}

} // namespace Dino
