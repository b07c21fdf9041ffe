/*
 * Each frame works out the dinosaur's tier and its relation to the arena's player, and repaints
 * label, ring, badge and glow only when either differs from what was last shown. Label opacity is
 * the product of two separate factors, the pulse and the outside fade, so either can change
 * without losing the other.
 */
#include "game/play/ThreatMarker.h"

#include "game/play/DinoBase.h"
#include "game/play/DinoMe.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "sdk/RemoteConfig.h"

#include <cmath>

namespace Dino {

void ThreatMarker::Refresh() {
    // Tier 0 is never a real tier, so the comparison in Update fails and everything is painted
    // again.
    shownTier_ = 0;
    Update();
}

void ThreatMarker::SetLabelFade(float alpha) {
    if (alpha == fade_) return;
    fade_ = alpha;
    if (groupLabel) groupLabel->alpha = pulse_ * fade_;
}

void ThreatMarker::Update() {
    if (!dino_) dino_ = gameObject()->GetComponent<DinoBase>();
    if (!dino_) return;
    Arena* a = dino_->arena();
    const GamePlayData* data = a ? a->Data() : nullptr;
    const int tier = data ? TierOf(*data, dino_->level) : 1;
    // Stays in force for the player's own marker and while the arena has no player, so neither
    // pulses.
    Threat threat = Threat::Edible;
    if (!isPlayer) {
        const Engine::Ref<DinoMe> player = a ? a->Player() : Engine::Ref<DinoMe>();
        if (const DinoMe* me = player.Get())
            threat = ThreatOf(me->level, dino_->level, me->isLevelMax, Kelvo::RemoteConfig::CONFIG.heartByLevel,
                              DinoMe::kHpMax);
    }
    if (tier != shownTier_ || threat != shownThreat_) Show(threat, tier);
    if (shownPulse_) Pulse();
}

void ThreatMarker::Show(Threat threat, int tier) {
    const ThreatLook look = LookOf(threat);
    if (!isPlayer && dino_->txtLevel) {
        dino_->txtLevel->color = look.text;
        dino_->txtLevel->outlineColor = look.outline;
    }
    if (txtTier && tier != shownTier_) {
        txtTier->SetText(TierBadge(tier));
        txtTier->gameObject()->SetActive(tier > 1);
    }
    if (ring) {
        ring->color = look.ring;
        ring->gameObject()->SetActive(!isPlayer);
    }
    if (aura) {
        const Engine::Color wash = TierWash(tier);
        aura->color = Engine::Color(wash.r, wash.g, wash.b, tier > 1 ? 0.55f : 0.0f);
        aura->gameObject()->SetActive(tier > 1);
    }
    shownPulse_ = look.pulse && !isPlayer;
    // Pulse no longer runs once the look is calm, so the label would stay at whatever opacity the
    // last wave left.
    if (!shownPulse_) {
        pulse_ = 1;
        if (groupLabel) groupLabel->alpha = fade_;
    }
    shownThreat_ = threat;
    shownTier_ = tier;
}

void ThreatMarker::Pulse() {
    // Unscaled: a paused arena still shows which enemy would kill.
    const double phase = std::fmod(Engine::Time::unscaledTime(), double(kPulseSeconds)) / kPulseSeconds;
    // The wave is 1 at the start of a period and 0 at 0.25 s, taking the label from 1 down to 0.45
    // and back.
    const float wave = 0.5f + 0.5f * float(std::cos(phase * 6.283185307179586));
    pulse_ = kPulseLow + (1.0f - kPulseLow) * wave;
    if (groupLabel) groupLabel->alpha = pulse_ * fade_;
    // Starts from the look's fixed alpha, not the current one, which would shrink frame by frame;
    // the ring swings between 0.8 and 0.4.
    if (ring) ring->color.a = LookOf(Threat::Deadly).ring.a * (0.5f + 0.5f * wave);
}

} // namespace Dino
