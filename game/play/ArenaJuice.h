#pragma once
// ArenaJuice: the arena's answers to what the player does, in sight and sound: a rising
// "+EXP" number on every bite (coloured and sized by the streak), "+gold" beside the coin of a
// level-up, the streak callouts at 5, 10 and 20 bites, and the "tier up" at a level-up that
// wraps round the species. Popups are UITextDamage labels made once at wake-up and lent out in
// turn, so an event costs a text change and no allocation of objects.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Color.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace Dino {

class UITextDamage;

class ArenaJuice : public Engine::Behaviour {
public:
    std::string popupTemplate = "UI/Feedback/TextDamage";
    int popupCount = 10;                      // popups on screen at once at most; the oldest is reused
    Engine::Ref<Engine::GameObject> goTierUp; // the tier-up burst on the player, restarted

    template <class B>
    static void Reflect(B& b) {
        b.Field("popupTemplate", &ArenaJuice::popupTemplate)
            .Field("popupCount", &ArenaJuice::popupCount)
            .Field("goTierUp", &ArenaJuice::goTierUp);
    }

    // The streak counts that get a callout, and its text.
    static bool IsStreakCallout(int streak) { return streak == 5 || streak == 10 || streak == 20; }
    static std::string StreakCallout(int streak);
    // "+EXP" colour and size for a streak (0 or 1: plain white, then warmer and bigger).
    static Engine::Color StreakColor(int streak);
    static float StreakSize(int streak);

    // A bite at `at` gave `exp` EXP at `streak` bites in a row (this one counted).
    void Bite(glm::vec3 at, double exp, int streak);
    // A level-up paid `gold` coins, dropped at `at`.
    void Gold(glm::vec3 at, int gold);
    // A streak of `streak` bites (a callout when IsStreakCallout), over the player at `at`.
    void Streak(glm::vec3 at, int streak);
    // The player's level-up wrapped round the species into `tier`.
    void TierUp(glm::vec3 at, int tier);

    void Awake() override;

private:
    UITextDamage* Next();
    std::vector<Engine::Ref<UITextDamage>> popups_;
    size_t next_ = 0;
};

} // namespace Dino
