#pragma once
// The bot's answers to what covers the arena: full-screen ads and popups.
// - An ad that is up is watched to the end (granted) or closed early (declined) by a seeded
//   choice, through the simulated mediation SDK, as `ads grant|decline` does.
// - A popup (any shown layer but the HUD) is answered once its opening animation has ended and
//   a short reading pause has passed: one of its active, interactable buttons is pressed by
//   injecting a pointer at its screen position, as `click` does, so a covered button cannot be
//   pressed. Buttons named like a refusal (NoThank, Close, Replay, Skip) decline; any other
//   accepts (and may lead to a rewarded ad). Which of the two is a seeded choice.
// - The revive offer is declined once this game has had `revivesPerGame` revives: a player
//   watches a revive ad or two, not one after every death.
// - The main menu is answered with its start button only (the other entries lead away from
//   play). With `scripted` (a --script runs beside the bot) the menu and the rating popup are
//   left to the script.
// - Now and then an offer on the HUD (the offered bonuses, the level-up button) is pressed.

#include "platform/engine/Ref.h"

#include <glm/glm.hpp>

#include <random>
#include <string>

namespace Engine {
class Button;
}
namespace ZuSdk {
class ZuLayer;
}

namespace Dino {

struct BotChoices {
    double acceptRate = 0.7;   // a popup gets an accepting answer
    double grantRate = 0.75;   // an ad is watched to the end
    double hudOfferRate = 0.3; // per second, an offer on the HUD is pressed
    double readSeconds = 0.4;  // before answering a popup (unscaled)
    int revivesPerGame = 2;    // revives taken at most, per game
    bool scripted = false;     // leave the menu and the rating popup to a script
};

class BotPopups {
public:
    static constexpr int kPointer = 8;

    explicit BotPopups(std::mt19937& rng, BotChoices choices = {}) : rng_(rng), choices_(choices) {}

    // Once a frame before the frame runs. True while an ad or a popup is up (the bot then
    // keeps its finger off the arena).
    bool Tick();
    // Presses an offer on the HUD sometimes; call while playing with nothing up.
    void MaybeTapHudOffer();

    // A button whose object name reads as a refusal.
    static bool IsDecline(const std::string& name);
    // The layer the player would answer now: the top-most shown layer that is not the HUD
    // (the HUD and the gold counter stay up during play; the menu is a question: start).
    static ZuSdk::ZuLayer* TopPopup();
    // True when only a refusal may answer `layerKey`'s layer: the revive offer of a game that
    // has had its revives.
    static bool DeclineOnly(const std::string& layerKey, int revivesUsed, int revivesPerGame);
    // The names of the buttons the bot may press on `layerKey`'s layer; empty: any.
    static const char* OnlyButton(const std::string& layerKey);

private:
    bool Chance(double p);
    void Click(const Engine::Button& button);

    std::mt19937& rng_;
    BotChoices choices_;
    bool adDecided_ = false;
    bool clickDown_ = false;
    glm::vec2 clickAt_{0.0f};
    Engine::Ref<ZuSdk::ZuLayer> popup_; // the popup being read
    double readSince_ = 0;              // unscaled time it was first seen open
};

} // namespace Dino
