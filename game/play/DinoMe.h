#pragma once
// DinoMe: the player's dinosaur. Three hearts, a level that decides what it may eat, a model
// that changes with the level, and the effects of level-ups, shields, healing, the giant form
// and the blast. Its trigger volume records contacts with its arena, which resolves them after
// the physics step (ResolveContact): by the other object's tag ("Enemy", "Boss", "Bonus",
// "EXP") a bite, a hit, a pickup or a swallow is reported back to the arena. Inactive outside
// games.

#include "game/data/BonusType.h"
#include "game/play/DinoBase.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"

#include <glm/glm.hpp>

namespace Dino {

class UIHPBar;

// What took the player's last heart(s): read by tools (the bot's death causes), not by play.
enum class HurtBy { None, Enemy, Boss, Meteor };

class DinoMe : public DinoBase, public ArenaContactReceiver {
public:
    static constexpr int kHpMax = 3;
    // The icon animator's clip played in a timed bonus's last 2 seconds.
    static constexpr std::string_view kBlinkClip = "Blink";

    Engine::Ref<UIHPBar> uiHPBar;
    Engine::Ref<Engine::Image> imgIconBonus;     // icon of the running timed bonus
    Engine::Ref<Engine::Animator> animIconBonus; // blinking of that icon (enabled = blinking)
    Engine::Ref<Engine::GameObject> goFxLevelUp;
    Engine::Ref<Engine::GameObject> goFxShield;
    Engine::Ref<Engine::GameObject> goFxHealing;
    Engine::Ref<Engine::GameObject> goFxLevelMax;
    Engine::Ref<Engine::GameObject> goFxBoom;
    int hp = kHpMax;
    bool isLeft = false;
    bool isImmortal = false;
    bool isLevelMax = false;
    HurtBy lastHurt = HurtBy::None; // reset by StartGame

    // UIHPBar may be incomplete here: the field codecs are instantiated where the type is
    // registered (GamePlayTypes.cpp), which includes every referenced header.
    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<DinoBase>()
            .Field("uiHPBar", &DinoMe::uiHPBar)
            .Field("imgIconBonus", &DinoMe::imgIconBonus)
            .Field("animIconBonus", &DinoMe::animIconBonus)
            .Field("goFxLevelUp", &DinoMe::goFxLevelUp)
            .Field("goFxShield", &DinoMe::goFxShield)
            .Field("goFxHealing", &DinoMe::goFxHealing)
            .Field("goFxLevelMax", &DinoMe::goFxLevelMax)
            .Field("goFxBoom", &DinoMe::goFxBoom)
            .Field("hp", &DinoMe::hp)
            .Field("isLeft", &DinoMe::isLeft)
            .Field("isImmortal", &DinoMe::isImmortal)
            .Field("isLevelMax", &DinoMe::isLevelMax);
    }

    void Init(int level);
    void StartGame();
    void SetLevel(int level);
    // Facing follows the x movement (unchanged when x is equal), then moves there.
    void SetPosition(glm::vec3 newPos);
    void Attacked(int dmg);
    void MeteoAttack();
    void Revive();
    void BuffHPMax();
    void SetImmortal(bool isImmortal);
    void SetLevelMax();
    void EndLevelMax();
    void ShowLevelMaxFx();
    void ShowBoomFx();
    bool IsHpMax() const { return hp > 2; }
    void BonusShow(BonusType bonusType);
    void BonusPreHide();
    void BonusHide();
    void EndGame();
    // Lowers the label, heart bar and bonus icon by `units` (local, along the camera's up)
    // from where they float, so they stay on screen over a model taller than the room above
    // it, or raises them (negative) at the bottom edge; 0 puts them back. Only a change moves
    // them.
    void LowerOverhead(float units);
    float overheadDrop() const { return overheadDrop_; }
    // Moves the label, heart bar and bonus icon `dx` units sideways together, to keep them on
    // screen at the side edges; 0 puts them back. Only a change moves them.
    void ShiftOverhead(float dx);
    float overheadShift() const { return overheadShift_; }

    void OnTriggerEnter(Engine::Collider* other) override;
    void ResolveContact(Engine::Collider& other) override;

private:
    static void Restart(const Engine::Ref<Engine::GameObject>& fx);
    void UpdateHpBar();
    void StopBlink();
    // The heart bar and the bonus icon sit above the level label, which follows the model.
    void StackOverLabel();
    float overheadDrop_ = 0;
    float overheadShift_ = 0;
    static constexpr float kHpBarGap = 0.45f;
    static constexpr float kIconGap = 1.25f;
};

} // namespace Dino
