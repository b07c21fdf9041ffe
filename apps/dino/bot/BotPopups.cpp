/*
 * Answers whatever covers the arena by injecting pointer events at button positions. Tick is a
 * chain of early returns: it finishes a pending click, then handles an ad, then an input block,
 * then the top popup, and returns false when nothing is left that needs the bot. A click spans two
 * ticks: Click injects the press and sets clickDown_, and the next Tick releases at the same
 * clickAt_. MaybeTapHudOffer shares that click state and the same random generator.
 */
#include "apps/dino/bot/BotPopups.h"

#include "framework/ui/ZuLayerController.h"
#include "game/play/GamePlayController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/InputBlock.h"
#include "platform/engine/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAdMediation.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/RectTransform.h"

#include <array>
#include <vector>

namespace Dino {

namespace {

using ZuSdk::ZuLayer;
using ZuSdk::ZuLayerController;

// Layers that stay up during play and are not questions to the player.
bool IsHud(const ZuLayer& layer) { return layer.layerKey == "LGamePlay" || layer.layerKey == "LMoneyBar"; }

// Active buttons that would take a click now, in hierarchy order.
std::vector<Engine::Button*> PressableButtons(const ZuLayer& layer) {
    std::vector<Engine::Button*> out;
    for (Engine::Button* b : layer.gameObject()->GetComponentsInChildren<Engine::Button>())
        if (b->enabled() && b->IsInteractable()) out.push_back(b);
    return out;
}

} // namespace

// Case-sensitive substring search, which is why two spellings of the same refusal are listed.
// "BtClose" would contain "Close" and decline, while "BtStart" contains none of the words and
// accepts.
bool BotPopups::IsDecline(const std::string& name) {
    for (const char* word : {"NoThank", "Nothank", "Close", "Replay", "Skip", "Cancel"})
        if (name.find(word) != std::string::npos) return true;
    return false;
}

bool BotPopups::DeclineOnly(const std::string& layerKey, int revivesUsed, int revivesPerGame) {
    return layerKey == "LGameOver" && revivesUsed >= revivesPerGame;
}

const char* BotPopups::OnlyButton(const std::string& layerKey) { return layerKey == "LMainMenu" ? "BtStart" : nullptr; }

ZuLayer* BotPopups::TopPopup() {
    ZuLayerController* controller = ZuLayerController::Instance();
    if (!controller) return nullptr;
    // Stacks are searched from Top down and each from its back, so the last layer added to the
    // highest stack wins. Inactive layers and HUD layers are passed over, not treated as the end
    // of the search.
    for (ZuLayer::Position position : {ZuLayer::Position::Top, ZuLayer::Position::Middle, ZuLayer::Position::Bootom}) {
        const auto& stack = controller->LayersAt(position);
        for (auto it = stack.rbegin(); it != stack.rend(); ++it)
            if (ZuLayer* layer = it->Get(); layer && layer->gameObject()->activeInHierarchy() && !IsHud(*layer))
                return layer;
    }
    return nullptr;
}

bool BotPopups::Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

void BotPopups::Click(const Engine::Button& button) {
    Engine::InputSystem* input = Engine::InputSystem::Current();
    const auto* rect = dynamic_cast<const Engine::RectTransform*>(button.transform());
    // On any failure here clickDown_ stays false, so the next Tick sends no release without a
    // press.
    if (!input || !rect || !Engine::ScreenCenterOf(*rect, clickAt_)) return;
    input->InjectPointer(Engine::PointerPhase::Down, kPointer, clickAt_);
    clickDown_ = true;
}

bool BotPopups::Tick() {
    Engine::InputSystem* input = Engine::InputSystem::Current();
    // The release comes before every other check, so a press is ended even if it has just opened
    // an ad or another popup.
    if (clickDown_) {
        if (input) input->InjectPointer(Engine::PointerPhase::Up, kPointer, clickAt_);
        clickDown_ = false;
        return true;
    }
    Engine::SimulatedAdMediation* ads = Engine::Services::SimulatedAds();
    if (ads && ads->IsShowing()) {
        // The outcome is drawn once per showing. Without the flag each frame would draw again and
        // could change the answer; it is cleared below once no ad is up.
        if (!adDecided_) {
            ads->Script(Chance(choices_.grantRate) ? Engine::AdOutcome::Grant : Engine::AdOutcome::Decline);
            adDecided_ = true;
        }
        return true;
    }
    adDecided_ = false;
    if (Engine::InputBlock::IsBlocked()) return true;

    ZuLayer* layer = TopPopup();
    if (!layer) {
        popup_ = nullptr;
        return false;
    }
    // Clearing popup_ makes the reading pause start afresh later. The menu returns false, so it
    // does not count as covering the arena, whereas the rating popup returns true.
    if (choices_.scripted && (layer->layerKey == "LMainMenu" || layer->layerKey == "LPopupRate")) {
        popup_ = nullptr;
        return layer->layerKey == "LPopupRate"; // the script answers; the arena stays covered
    }
    if (!layer->isLayerAnimOpenDone) return true;
    const double now = Engine::Time::unscaledTime();
    // The pause is timed from when this layer is first seen on top and fully open: seen at 10.0
    // with readSeconds 0.4, it is answered from 10.4 on.
    if (popup_.Get() != layer) {
        popup_ = layer;
        readSince_ = now;
    }
    if (now - readSince_ < choices_.readSeconds) return true;

    std::vector<Engine::Button*> accept, decline;
    const char* only = OnlyButton(layer->layerKey);
    for (Engine::Button* b : PressableButtons(*layer)) {
        if (only && b->name() != only) continue;
        (IsDecline(b->name()) ? decline : accept).push_back(b);
    }
    const GamePlayController* game = GamePlayController::Instance();
    // With revivesPerGame 2, a reviveCount of 1 leaves the choice open and 2 forces a refusal. If
    // no refusal button is pressable, the restriction is dropped so the popup can still be
    // answered.
    const bool declineOnly =
        DeclineOnly(layer->layerKey, game ? game->game.reviveCount : 0, choices_.revivesPerGame) && !decline.empty();
    // If only one kind of button exists, that kind is picked whatever the draw says. If both lists
    // are empty, pick is empty and nothing is clicked until a later try.
    const bool accepting = !declineOnly && ((Chance(choices_.acceptRate) && !accept.empty()) || decline.empty());
    std::vector<Engine::Button*>& pick = accepting ? accept : decline;
    if (!pick.empty()) Click(*pick[std::uniform_int_distribution<size_t>(0, pick.size() - 1)(rng_)]);
    readSince_ = now; // a popup that stays is answered again after another pause
    return true;
}

void BotPopups::MaybeTapHudOffer() {
    // The per-second rate is scaled by the frame time: 0.3 per second at a 0.02 s frame gives a
    // chance of 0.006. A pending click blocks a new one, which would overwrite clickAt_ before its
    // release.
    if (clickDown_ || !Chance(choices_.hudOfferRate * Engine::Time::unscaledDeltaTime())) return;
    ZuLayerController* controller = ZuLayerController::Instance();
    ZuLayer* hud = controller ? controller->GetLayer("LGamePlay") : nullptr;
    if (!hud) return;
    std::vector<Engine::Button*> offers;
    for (Engine::Button* b : PressableButtons(*hud))
        if (b->name().rfind("BonusAd", 0) == 0 || b->name() == "BtLevelUp") offers.push_back(b);
    if (!offers.empty()) Click(*offers[std::uniform_int_distribution<size_t>(0, offers.size() - 1)(rng_)]);
}

} // namespace Dino
