/*
 * Holds the player's hearts, level, shield and giant states and mirrors each change in the heart
 * bar, label and effects. Init resets all this for a game, then SetLevel picks the model and
 * speed. Contacts pass through in two stages: OnTriggerEnter only records them with the arena, and
 * ResolveContact later decides between eating, being hurt and picking up. Damage goes through
 * Attacked, which clears isLive at zero hearts, and a dead player ignores further contacts until
 * Revive or a new start.
 */
#include "game/play/DinoMe.h"

#include "game/data/AssetStaticController.h"
#include "game/data/DatabaseController.h"
#include "game/play/BonusItem.h"
#include "game/play/DinoEnemy.h"
#include "game/play/DinoMax1.h"
#include "game/play/ExpItem.h"
#include "game/play/GameAudio.h"
#include "game/play/GameNames.h"
#include "game/play/HapticController.h"
#include "game/play/ObjectActive.h"
#include "game/play/UIHPBar.h"
#include "platform/engine/Random.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"
#include "sdk/RemoteConfig.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Dino {

namespace {

void Vibrate() {
    if (HapticController* haptic = HapticController::Instance()) haptic->VibrateOne();
}

} // namespace

void DinoMe::Restart(const Engine::Ref<Engine::GameObject>& fx) {
    // Switched off first, so that an effect still showing from last time starts again.
    if (!fx) return;
    fx->SetActive(false);
    fx->SetActive(true);
}

void DinoMe::UpdateHpBar() {
    if (uiHPBar) uiHPBar->UpdateHpBar(hp);
}

void DinoMe::Init(int level_) {
    transform()->SetPosition(glm::vec3(0.0f));
    hp = kHpMax;
    SetLevel(level_);
    StartGame();
    gameObject()->SetActive(true);
    if (goCharContent) goCharContent->transform()->SetLocalScale(glm::vec3(1.0f));
    isLeft = false;
    if (uiHPBar) uiHPBar->SetHpMax(kHpMax);
    PlayAnimIdle();
}

void DinoMe::StartGame() {
    isLive = true;
    isImmortal = false;
    isLevelMax = false;
    lastHurt = HurtBy::None;
    transform()->SetLocalScale(glm::vec3(1.0f));
}

void DinoMe::SetLevel(int level_) {
    level = level_;
    Arena* a = arena();
    const GamePlayData* data = a ? a->Data() : nullptr;
    const int species = data ? data->GetEnemyIdByLevel(level) : 1;
    UserData* user = DatabaseController::_user.Get().get();
    // Reaching a species records a visit of its plain look (and may complete its unlock).
    if (user && !user->GetUserSkinById(1000 + species)) {
        const DataCharactor* row = data ? data->GetCharactorDataById(1000 + species) : nullptr;
        if (DatabaseController* db = DatabaseController::Instance())
            db->UpdateSkin(1000 + species, row ? row->percentPer : 0);
        if (a) a->LoadExpBonusAll();
    }
    int skin = 1;
    if (user) {
        // The special look needs its record at 100 percent and then wins about half of the rolls.
        // The roll is repeated at every call, so the look can differ from one level to the next.
        const UserSkin* special = user->GetUserSkinById(2000 + species);
        if (special && special->percent >= 100 && Engine::Random::Range(0.0f, 100.0f) < 50) skin = 2;
    }
    SetLabel(isLevelMax ? std::string("Lv.MAX") : "Lv." + std::to_string(level));
    SetActive(goFxLevelUp, false);
    LoadModel(skin);
    if (subCharactor) {
        speed = subCharactor->speed;
        subCharactor->SetAnimTimeScale(1);
    }
    // Comes after LoadModel because the label follows the new model's height.
    StackOverLabel();
    SetActive(goFxLevelUp, true);
}

void DinoMe::StackOverLabel() {
    // With a label height of 2 and a drop of 0.5, the label hangs at 1.5, the heart bar at 1.95
    // and the icon's parent at 2.75.
    const float label = labelHeight_ - overheadDrop_;
    PlaceOverHead(goLevel, label);
    if (uiHPBar) PlaceOverHead(uiHPBar->gameObject(), label + kHpBarGap);
    if (imgIconBonus && imgIconBonus->transform()->parent())
        PlaceOverHead(imgIconBonus->transform()->parent()->gameObject(), label + kIconGap);
}

// The clamp needs a labelHeight_ that is not negative. At height 2, a request of 3 becomes 2 and
// puts the label at 0, while -3 becomes -2 and puts it at 4.
void DinoMe::LowerOverhead(float units) {
    // Never below the feet (nor higher than that over the head); changes under a hundredth of
    // a unit are not worth a move.
    units = std::clamp(units, -labelHeight_, labelHeight_);
    if (std::abs(units - overheadDrop_) < 0.01f) return;
    overheadDrop_ = units;
    StackOverLabel();
}

void DinoMe::ShiftOverhead(float dx) {
    if (std::abs(dx - overheadShift_) < 0.01f) return;
    overheadShift_ = dx;
    auto shift = [dx](Engine::GameObject* object) {
        if (!object) return;
        Engine::Transform* t = object->transform();
        // `dx` replaces the local x instead of adding to it, so repeated calls don't pile up; y
        // and z keep the stacked heights.
        const glm::vec3 p = t->localPosition();
        t->SetLocalPosition(glm::vec3(dx, p.y, p.z));
    };
    shift(goLevel.Get());
    if (uiHPBar) shift(uiHPBar->gameObject());
    if (imgIconBonus && imgIconBonus->transform()->parent()) shift(imgIconBonus->transform()->parent()->gameObject());
}

void DinoMe::SetPosition(glm::vec3 newPos) {
    const float x = transform()->position().x;
    bool left = isLeft;
    if (newPos.x < x) left = true;
    if (newPos.x > x) left = false;
    if (left != isLeft) {
        isLeft = left;
        SetFacing(left);
    }
    transform()->SetPosition(newPos);
}

void DinoMe::Attacked(int dmg) {
    hp -= dmg;
    // Hearts stop at zero, so callers can pass far more damage than there are hearts to make a hit
    // fatal.
    if (hp <= 0) hp = 0;
    UpdateHpBar();
    if (hp > 0) return;
    // Cleared before GameOver, so the arena already finds the player dead when it is told.
    isLive = false;
    PlayAnimDie();
    if (Arena* a = arena()) a->GameOver();
}

// Only isImmortal stops a meteor; the giant form is not considered. lastHurt is set before
// Attacked because that call may end the game.
void DinoMe::MeteoAttack() {
    if (isImmortal) return;
    PlayGameSound("sfx_attackme");
    lastHurt = HurtBy::Meteor;
    Attacked(9999);
    if (Arena* a = arena()) a->PlayerAttacked();
    Vibrate();
}

// Restores hearts and life only: level, position and the shield flag stay as they were.
void DinoMe::Revive() {
    curAnim.clear();
    PlayAnimIdle();
    hp = kHpMax;
    UpdateHpBar();
    isLive = true;
}

void DinoMe::BuffHPMax() {
    hp = kHpMax;
    UpdateHpBar();
    Restart(goFxHealing);
}

void DinoMe::SetImmortal(bool immortal) {
    isImmortal = immortal;
    SetActive(goFxShield, immortal);
}

// `level` is left untouched, which lets EndLevelMax write the old number back on the label.
void DinoMe::SetLevelMax() {
    isLevelMax = true;
    transform()->SetLocalScale(glm::vec3(2.5f));
    SetLabel("Lv.MAX");
    Restart(goFxLevelMax);
}

void DinoMe::EndLevelMax() {
    isLevelMax = false;
    transform()->SetLocalScale(glm::vec3(1.0f));
    Restart(goFxLevelUp);
    SetLabel("Lv." + std::to_string(level));
}

void DinoMe::ShowLevelMaxFx() { Restart(goFxLevelMax); }

void DinoMe::ShowBoomFx() {
    if (!goFxBoom) return;
    goFxBoom->transform()->SetPosition(transform()->position());
    Restart(goFxBoom);
}

void DinoMe::BonusShow(BonusType bonusType) {
    if (imgIconBonus) {
        if (AssetStaticController* assets = AssetStaticController::Instance()) {
            const std::string& path = assets->GetSpriteBonus(bonusType);
            // Without a path the icon keeps its previous sprite.
            if (!path.empty()) imgIconBonus->sprite = Engine::SpriteRef(path);
        }
        imgIconBonus->color = Engine::Color(1, 1, 1, 1);
        imgIconBonus->gameObject()->SetActive(true);
    }
    StopBlink();
}

void DinoMe::BonusPreHide() {
    if (!animIconBonus) return;
    animIconBonus->SetEnabled(true);
    animIconBonus->Play(kBlinkClip);
}

void DinoMe::BonusHide() {
    StopBlink();
    if (imgIconBonus) imgIconBonus->gameObject()->SetActive(false);
}

void DinoMe::StopBlink() {
    if (!animIconBonus) return;
    animIconBonus->Stop();
    animIconBonus->SetEnabled(false);
}

void DinoMe::EndGame() {
    curAnim.clear();
    // Tweens on this object are cancelled before the scale is reset, so none can change it
    // afterwards.
    Engine::Tween::Cancel(gameObject());
    isLive = false;
    isImmortal = false;
    isLevelMax = false;
    for (auto* fx : {&goFxLevelUp, &goFxShield, &goFxHealing, &goFxLevelMax, &goFxBoom}) SetActive(*fx, false);
    BonusHide();
    transform()->SetLocalScale(glm::vec3(1.0f));
    GiveBackModel();
    gameObject()->SetActive(false);
}

void DinoMe::OnTriggerEnter(Engine::Collider* other) {
    if (!isLive || !other) return;
    if (Arena* a = arena()) a->RecordContact(*this, *other);
}

void DinoMe::ResolveContact(Engine::Collider& other) {
    // Checked again because an earlier contact from the same step may have killed the player after
    // this one was recorded.
    if (!isLive) return;
    Arena* controller = arena();
    if (!controller) return;
    Engine::GameObject* go = other.gameObject();

    if (go->CompareTag(Tags::Enemy)) {
        DinoEnemy* enemy = go->GetComponentInParent<DinoEnemy>();
        if (enemy && enemy->isLive) {
            // An equal level is enough to eat: at level 5 an enemy of level 5 is eaten and one of
            // level 6 hurts. The giant form eats any level.
            if (isLevelMax || level >= enemy->level) {
                PlayGameSound("sfx_attackenemy");
                controller->EnemyAttacked(enemy);
                Vibrate();
            } else if (!isImmortal) {
                PlayGameSound("sfx_attackme");
                // With heartByLevel on, level 3 against level 5 costs 2 hearts. The difference is
                // at least 1, since this branch is reached only when the enemy's level is higher.
                const int damage = Kelvo::RemoteConfig::CONFIG.heartByLevel ? enemy->level - level : 1;
                lastHurt = HurtBy::Enemy;
                Attacked(damage);
                controller->PlayerAttacked();
                Vibrate();
            }
        }
        if (!isLive) return;
    }
    if (go->CompareTag(Tags::Boss)) {
        DinoMax1* boss = go->GetComponentInParent<DinoMax1>();
        if (boss && boss->isLive) {
            if (isLevelMax) {
                PlayGameSound("sfx_attackenemy");
                boss->EndBoss();
                Vibrate();
            } else if (!isImmortal) {
                PlayGameSound("sfx_attackme");
                lastHurt = HurtBy::Boss;
                // More than the full hearts, so touching the boss without shield or giant form is
                // fatal at once.
                Attacked(9999);
                controller->PlayerAttacked();
                Vibrate();
            }
        }
        if (!isLive) return;
    }
    if (go->CompareTag(Tags::Bonus)) {
        BonusItem* item = go->GetComponentInParent<BonusItem>();
        if (item && item->dataBonus) controller->BonusTouched(item);
    }
    if (go->CompareTag(Tags::Exp)) {
        ExpItem* item = go->GetComponentInParent<ExpItem>();
        // An item no longer in use is skipped, so it isn't eaten twice.
        if (item && item->isUsing) {
            PlayGameSound("sfx_attackenemy");
            Vibrate();
            controller->PlayerEatExp(item);
        }
    }
}

} // namespace Dino
