/*
 * Turns pointer events into dinosaur movement by casting a ray from the pointer to the ground. A
 * press stores the offset between dinosaur and ground point, drags of the same finger add that
 * offset to the new ground point and clamp the result to the border, and release or disabling
 * drops the hold. The handlers share pointer_, which must be set before a ray is cast.
 */
#include "game/play/UIAttackPad.h"

#include "game/play/BonusItem.h"
#include "game/play/DeveloperUi.h"
#include "game/play/DinoMe.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

namespace Dino {

namespace {

// Clamp that tolerates a border given the wrong way round (min above max): it then pins to max.
float ClampTo(float v, glm::vec2 border) { return std::min(std::max(v, border.x), border.y); }

} // namespace

glm::vec3 UIAttackPad::GetPosInMap() const {
    const Engine::Camera* camera = _camera.Get();
    if (!camera) return glm::vec3(0.0f);
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(camera->ScreenPointToRay(pointer_), kRayLength, layerMask, hit))
        return glm::vec3(0.0f);
    return hit.point;
}

void UIAttackPad::SetBorder(glm::vec2 x, glm::vec2 z) {
    xBorder = x;
    zBorder = z;
}

void UIAttackPad::ShowHideUI() {
    if (goTutMove) goTutMove->SetActive(false);
}

void UIAttackPad::OnEnable() {
    // Under the developer panel's "hide UI" switch the hint stays away.
    if (goTutMove) goTutMove->SetActive(!DeveloperUi::HidesUi());
}

void UIAttackPad::OnDisable() { Release(); }

void UIAttackPad::CheckClickBonus() {
    const Engine::Camera* camera = _camera.Get();
    Arena* controller = arena();
    if (!camera || !controller) return;
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(camera->ScreenPointToRay(pointer_), kRayLength, layerBonus, hit)) return;
    if (BonusItem* item = hit.collider->GetComponent<BonusItem>()) controller->EatBonusFast(item, true);
}

void UIAttackPad::OnPointerDown(Engine::PointerEventData& e) {
    pointer_ = e.position;
    if (goTutMove && goTutMove->activeSelf()) goTutMove->SetActive(false);
    // Runs before the player is looked up, so a bonus can be tapped even when there is no dinosaur
    // to grab.
    CheckClickBonus();
    Arena* controller = arena();
    DinoMe* dino = controller ? controller->Player().Get() : nullptr;
    if (!dino) return;
    // The newest finger takes the dinosaur over; the padding is always that finger's.
    _dinoMe = dino;
    grabPointer_ = e.pointerId;
    dino->PlayAnimRun();
    // With the dinosaur at x 2 and the finger at x 5 the padding is -3, so dragging to 7 moves it
    // to 4 without a jump at the press.
    padding = dino->transform()->position() - GetPosInMap();
}

void UIAttackPad::OnDrag(Engine::PointerEventData& e) {
    if (e.pointerId != grabPointer_) return;
    pointer_ = e.position;
    DinoMe* dino = _dinoMe.Get();
    Arena* controller = arena();
    if (!controller || !controller->IsPlaying() || !dino) return;
    const glm::vec3 p = GetPosInMap();
    const glm::vec3 wanted = p + padding;
    const glm::vec3 pos(ClampTo(wanted.x, xBorder), wanted.y, ClampTo(wanted.z, zBorder));
    dino->SetPosition(pos);
    // With a maximum x of 10, padding -3 and the finger at 15, the wanted 12 becomes 10 and the
    // padding -5; moving back to 14 then gives 9 at once.
    if (pos.x != wanted.x || pos.z != wanted.z) padding = dino->transform()->position() - p;
}

void UIAttackPad::OnPointerUp(Engine::PointerEventData& e) {
    if (e.pointerId != grabPointer_) return;
    pointer_ = e.position;
    Release();
}

// Also runs from OnDisable with nothing held, hence the null check. Clearing _dinoMe is what makes
// later drags of the same finger do nothing.
void UIAttackPad::Release() {
    if (DinoMe* dino = _dinoMe.Get()) dino->PlayAnimIdle();
    _dinoMe = nullptr;
    padding = glm::vec3(0.0f);
}

} // namespace Dino
