/*
 * Sorts what a blast touches by tag. The trigger callback only notes the pair with the arena; the
 * outcome is decided when ResolveContact is called with the other collider.
 */
#include "game/play/AttackArea.h"

#include "game/play/DinoEnemy.h"
#include "game/play/DinoMe.h"
#include "game/play/GameAudio.h"
#include "game/play/GameNames.h"
#include "game/play/HapticController.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

namespace Dino {

void AttackArea::OnTriggerEnter(Engine::Collider* other) {
    if (!other) return;
    if (Arena* a = arena()) a->RecordContact(*this, *other);
}

void AttackArea::ResolveContact(Engine::Collider& other) {
    Engine::GameObject* go = other.gameObject();
    if (go->CompareTag(Tags::Player)) {
        DinoMe* me = go->GetComponentInParent<DinoMe>();
        if (me && me->isLive) me->MeteoAttack();
    } else if (go->CompareTag(Tags::Enemy)) {
        DinoEnemy* enemy = go->GetComponentInParent<DinoEnemy>();
        // Liveness is tested here and not at the moment of contact, so an enemy that is no longer
        // live by now gives no sound, kill or vibration.
        if (!enemy || !enemy->isLive) return;
        PlayGameSound("sfx_attackenemy");
        if (Arena* controller = arena()) controller->EnemyDestroyed(enemy);
        if (HapticController* haptics = HapticController::Instance()) haptics->VibrateOne();
    }
}

} // namespace Dino
