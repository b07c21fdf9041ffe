/*
 * Plays the game one Tick at a time. A tick first feeds the summary and the game log, then lets
 * WatchRound decide whether a stopped game is over for good, and then answers popups. Play is
 * reached only when no popup was handled, a game is running and time is moving. It spends the
 * frame either on tapping a pickup or on steering: Look describes the arena, SteerBot picks a
 * direction and the finger drags along it. Once finished_ is set, ticks do nothing more.
 */
#include "apps/dino/bot/BotPlayer.h"

#include "framework/ui/ZuLayerController.h"
#include "framework/ui/ZuObjectPoolManager.h"
#include "game/data/DatabaseController.h"
#include "game/play/BonusItem.h"
#include "game/play/DinoEnemy.h"
#include "game/play/DinoMax1.h"
#include "game/play/DinoMe.h"
#include "game/play/GamePlayController.h"
#include "game/play/MeteoFrenzyController.h"
#include "game/play/MeteoItem.h"
#include "game/play/UIAttackPad.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"

namespace Dino {

namespace {

constexpr const char* kGameOverLayer = "LGameOver";
constexpr const char* kSpinLayer = "LLuckySpin";
constexpr const char* kMenuLayer = "LMainMenu";
constexpr float kMeteorRadius = 1.5f; // blast radius when the blast volume has no sphere
// Prey is worth more the higher its level: level 4 gives 1 + 0.25 * 4 = 2, which is above EXP at
// 1.5 and below a bonus at 3.
constexpr float kPreyValue = 1, kPreyValuePerLevel = 0.25f, kBonusValue = 3, kExpValue = 1.5f, kBossValue = 6;

glm::vec2 Ground(const glm::vec3& p) { return {p.x, p.z}; }

// Uses the world radius of the sphere collider found on the object or its children, or the
// fallback when there is none.
float RadiusOf(const Engine::GameObject& go, float fallback) {
    const auto* sphere = go.GetComponentInChildren<Engine::SphereCollider>();
    return sphere ? sphere->WorldRadius() : fallback;
}

// Serves both the meteor pool and the EXP pool: the item's dynamic type decides whether it is a
// threat or something to collect. Inactive entries are skipped, as a pool also keeps items that
// are not in use.
void AddPoolItems(const Engine::Ref<ZuSdk::ZuObjectPoolManager>& pool, BotView& view, const DinoMe& me) {
    if (!pool) return;
    for (const auto& ref : pool->pool) {
        const auto* item = ref.Get();
        if (!item || !item->gameObject()->activeInHierarchy()) continue;
        if (const auto* meteor = dynamic_cast<const MeteoItem*>(item)) {
            if (me.isImmortal) continue;
            const bool falling = meteor->goWarning && meteor->goWarning->activeSelf();
            const bool blasting = meteor->goAttackArea && meteor->goAttackArea->activeSelf();
            // A meteor counts only while its warning or its blast area is showing; an active item
            // with neither is no danger to steer around.
            if (!falling && !blasting) continue;
            BotThing t;
            t.kind = BotThingKind::Threat;
            t.pos = Ground(meteor->transform()->position());
            t.radius = meteor->goAttackArea ? RadiusOf(*meteor->goAttackArea.Get(), kMeteorRadius) : kMeteorRadius;
            view.things.push_back(t);
        } else {
            BotThing t;
            t.kind = BotThingKind::Exp;
            t.pos = Ground(item->transform()->position());
            t.radius = RadiusOf(*item->gameObject(), 0.3f);
            t.value = kExpValue;
            view.things.push_back(t);
        }
    }
}

} // namespace

// Without a dinosaur the view stays at its defaults. The borders are likewise left at their
// defaults when there is no pad.
BotView BotPlayer::Look(const GamePlayController& c) {
    BotView view;
    const DinoMe* me = c._dinoMe.Get();
    if (!me) return view;
    view.self = Ground(me->transform()->position());
    view.selfRadius = RadiusOf(*me->gameObject(), 0.5f);
    if (const UIAttackPad* pad = c._control.Get()) {
        view.xBorder = pad->xBorder;
        view.zBorder = pad->zBorder;
    }
    for (const auto& ref : c.enemies) {
        const DinoEnemy* e = ref.Get();
        if (!e || !e->isLive || !e->gameObject()->activeInHierarchy()) continue;
        BotThing t;
        t.pos = Ground(e->transform()->position());
        t.velocity = Ground(e->direction) * e->speed;
        t.radius = RadiusOf(*e->gameObject(), 0.5f);
        // An equal level is enough to eat. At level 3, a level 3 enemy is prey and a level 4 one
        // is a threat, unless the player is at the top level, where every enemy is prey.
        if (me->isLevelMax || me->level >= e->level) {
            t.kind = BotThingKind::Prey;
            t.value = kPreyValue + kPreyValuePerLevel * float(e->level);
        } else if (!me->isImmortal) {
            t.kind = BotThingKind::Threat;
        } else {
            continue; // a shielded player passes through it
        }
        view.things.push_back(t);
    }
    // The boss is prey only at the top level, shielded or not. Below it the boss is a threat, and
    // a shield removes that threat, so it is left out of the view.
    if (const DinoMax1* boss = c._dinoMaxFrenzyControl.Get();
        boss && boss->isLive && boss->gameObject()->activeInHierarchy() && !(me->isImmortal && !me->isLevelMax)) {
        BotThing t;
        t.kind = me->isLevelMax ? BotThingKind::Prey : BotThingKind::Threat;
        t.pos = Ground(boss->transform()->position());
        t.velocity = Ground(boss->direction) * boss->speed;
        t.radius = RadiusOf(*boss->gameObject(), 1.0f);
        t.value = kBossValue;
        view.things.push_back(t);
    }
    if (const MeteoFrenzyController* meteors = c._meteoControl.Get()) AddPoolItems(meteors->meteorPool, view, *me);
    AddPoolItems(c.expPool, view, *me);
    for (const auto& ref : c.bonusItems) {
        const BonusItem* b = ref.Get();
        if (!b || !b->InPlay()) continue;
        BotThing t;
        t.kind = BotThingKind::Bonus;
        t.pos = Ground(b->transform()->position());
        t.radius = RadiusOf(*b->gameObject(), 0.5f);
        t.value = kBonusValue;
        view.things.push_back(t);
    }
    return view;
}

void BotPlayer::Play(GamePlayController& c) {
    UIAttackPad* pad = c._control.Get();
    DinoMe* me = c._dinoMe.Get();
    if (!pad || !me || !pad->isActiveAndEnabled()) return;
    popups_.MaybeTapHudOffer();

    // A pickup on screen is tapped (which takes it) by a seeded choice, once per appearance.
    for (const auto& ref : c.bonusItems) {
        BonusItem* b = ref.Get();
        if (!b || !b->InPlay()) continue;
        glm::vec2 at;
        if (!BotFinger::ToScreen(*pad, b->transform()->position(), at) || !BotFinger::OnScreen(at)) continue;
        // Index and generation together identify the object, so one that reuses an index with a
        // new generation is decided afresh.
        const uint64_t key = (uint64_t(b->Id().index) << 32) | b->Id().generation;
        // The key is stored before the random draw, so a pickup that is passed over is not drawn
        // again on the next frame. Off-screen pickups were skipped above and keep their chance.
        if (!pickupsDecided_.insert(key).second) continue;
        // A press uses up the frame: returning here keeps Steer from moving the finger that has
        // just gone down.
        if (std::uniform_real_distribution<double>(0, 1)(rng_) < kTapPickupRate && finger_.PressAt(*pad, at)) return;
    }
    // Forgets pickups that are no longer in play, which keeps the set small and lets the same
    // object be considered again when it reappears.
    for (auto it = pickupsDecided_.begin(); it != pickupsDecided_.end();) {
        bool live = false;
        for (const auto& ref : c.bonusItems)
            if (const BonusItem* b = ref.Get();
                b && b->InPlay() && ((uint64_t(b->Id().index) << 32) | b->Id().generation) == *it)
                live = true;
        it = live ? std::next(it) : pickupsDecided_.erase(it);
    }

    const float dt = Engine::Time::unscaledDeltaTime();
    if (!hand_) {
        finger_.Steer(*pad, *me, SteerBot(Look(c)).direction, dt);
        return;
    }
    // The hand acts twice: Steering influences which direction is chosen, and Shape then alters
    // that direction and sets the drag speed. Without a hand, the chosen direction is used as it
    // is at normal speed.
    const BotSteer steer = SteerBot(Look(c), hand_->Steering(dt));
    const CasualHand::Drag drag = hand_->Shape(steer.direction);
    finger_.Steer(*pad, *me, drag.direction, dt, drag.speed);
}

double BotPlayer::SavedGold() {
    const UserData* user = DatabaseController::_user.Get().get();
    return user ? user->gold : 0;
}

const BotSummary& BotPlayer::summary() {
    // Read at each call, so gold paid or spent after the last game is included.
    summary_.SetGold(SavedGold());
    return summary_;
}

const BotGameLog& BotPlayer::gameLog() {
    log_.Finish(SavedGold());
    return log_;
}

// Play going from running to stopped only marks the end as pending. Later ticks settle it: either
// play resumes and the mark is dropped, or the revive layer is gone and the round is counted once.
void BotPlayer::WatchRound(const GamePlayController& c) {
    const bool playing = GamePlayController::isPlaying;
    if (wasPlaying_ && !playing) endPending_ = true;
    wasPlaying_ = playing;
    if (!endPending_) return;
    if (playing) { // revived
        endPending_ = false;
        return;
    }
    const ZuSdk::ZuLayerController* layers = ZuSdk::ZuLayerController::Instance();
    if (layers && layers->GetLayer(std::string(kGameOverLayer))) return; // the revive offer is up
    // EndGame has waited until here so that a revived game keeps adding to its open record instead
    // of starting a second one.
    endPending_ = false;
    log_.EndGame(c._dinoMe ? c._dinoMe->lastHurt : HurtBy::None);
    summary_.EndRound();
    summary_.SetGameOver();
}

void BotPlayer::Tick() {
    if (finished_) return;
    GamePlayController* c = GamePlayController::Instance();
    if (!c) {
        // Before the arena: the splash's app-open ad and any start-up popup are answered too.
        popups_.Tick();
        return;
    }
    // Scaled time is passed on, so frames at time scale 0 add no play time.
    const FrenzyType frenzy = summary_.Observe(*c, Engine::Time::deltaTime());
    log_.Observe(*c, Engine::Time::deltaTime(), frenzy, SavedGold());
    if (GamePlayController::isPlaying) started_ = true;
    WatchRound(*c);
    // The results screens after the round still have to be answered, so the run goes on until no
    // popup is left or the top one is the spin or the menu.
    if (options_.oneRound && summary_.rounds() > 0 && !GamePlayController::isPlaying) {
        const ZuSdk::ZuLayer* top = BotPopups::TopPopup();
        if (!top || top->layerKey == kSpinLayer || top->layerKey == kMenuLayer) {
            finished_ = true;
            return;
        }
    }

    // While a popup is being handled the finger must not stay on the pad, and the stopped time
    // starts over, since there was still something to answer.
    if (popups_.Tick()) {
        finger_.Release();
        stoppedFor_ = 0;
        return;
    }
    if (!GamePlayController::isPlaying) {
        finger_.Release();
        // Counts only once a game has been seen, so a long wait before the first one does not end
        // the run. Unscaled time lets the second pass even if the game left the time scale at 0.
        if (started_ && (stoppedFor_ += Engine::Time::unscaledDeltaTime()) >= kEndedSeconds) {
            summary_.SetGameOver();
            finished_ = true;
        }
        return;
    }
    stoppedFor_ = 0;
    if (Engine::Time::timeScale() <= 0) { // paused by something the bot does not answer
        finger_.Release();
        return;
    }
    Play(*c);
}

} // namespace Dino
