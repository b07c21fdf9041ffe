#include "game/play/DinoBase.h"

#include "game/data/GamePlayData.h"
#include "game/play/DinoController.h"
#include "game/play/Threat.h"
#include "game/play/ThreatMarker.h"
#include "platform/anim/SkeletonMaterial.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace Dino {

void DinoBase::PlayAnimRun() { PlayAnim(animRun); }
void DinoBase::PlayAnimIdle() { PlayAnim(animIdle); }
void DinoBase::PlayAnimDie() { PlayAnim(animDie); }
void DinoBase::PlayAnimAttack() { PlayAnim(animAttack); }

void DinoBase::PlayAnim(std::string_view anim) {
    if (!subCharactor || anim == curAnim) return;
    curAnim = std::string(anim);
    if (subCharactor->_skeAnim) subCharactor->_skeAnim->SetAnimation(0, anim, anim != animDie);
}

void DinoBase::GiveBackModel() {
    SubCharactor* model = subCharactor.Get();
    subCharactor = nullptr;
    if (!model) return;
    if (Arena* a = arena())
        if (DinoController* models = a->Models()) models->GiveBackDino(model);
}

void DinoBase::LoadModel(int skin) {
    GiveBackModel();
    Arena* a = arena();
    DinoController* models = a ? a->Models() : nullptr;
    if (!models || !a->Data()) return;
    const int id = a->Data()->GetEnemyIdByLevel(level) + 1000 * skin;
    SubCharactor* model = models->BorrowDino(id);
    if (!model) return;
    Engine::Transform* holder = goCharContent ? goCharContent->transform() : transform();
    Engine::Transform* t = model->transform();
    t->SetParent(holder, false);
    t->SetLocalPosition(glm::vec3(0.0f));
    t->SetLocalScale(glm::vec3(1.0f));
    t->SetLocalRotation(glm::quat(1, 0, 0, 0));
    model->gameObject()->SetActive(true);
    subCharactor = model;
    WashForTier(*model, TierOf(*a->Data(), level));
    CrestForTier(*model, TierOf(*a->Data(), level));
    curAnim.clear(); // a fresh model plays whatever is asked next
    // Species differ in height (about 1 to 2.5 units): the label floats over this one's head.
    if (model->_skeAnim) {
        const float top = model->_skeAnim->CurrentMesh().boundsMax.y;
        if (top > 0) {
            labelHeight_ = top * HolderScale(*holder) + kLabelGap;
            // The arena's clearance and spacing move it again before drawing if they must.
            labelDrop_ = 0;
            labelSpread_ = 0;
            PlaceOverHead(goLevel, labelHeight_);
        }
    }
}

float DinoBase::HolderScale(const Engine::Transform& holder) const {
    // The holder may sit under scaled parents of its own (the boss's body).
    float scale = 1;
    for (const Engine::Transform* t = &holder; t && t != transform(); t = t->parent()) scale *= t->localScale().y;
    return scale;
}

void DinoBase::WashForTier(SubCharactor& model, int tier) {
    if (!model._skeAnim) return;
    // Pooled models are shared by every level of a species: the wash is set or cleared on
    // each borrow.
    const Engine::Color wash = TierWash(tier);
    if (wash.a <= 0) {
        model._skeAnim->ClearMaterialOverrides();
        return;
    }
    Engine::SkeletonMaterial material;
    material.flash = glm::vec4(wash.r, wash.g, wash.b, wash.a);
    model._skeAnim->SetMaterialOverride(material);
}

void DinoBase::CrestForTier(SubCharactor& model, int tier) {
    Engine::Transform* crest = goCharContent ? goCharContent->transform()->Find("TierCrest") : nullptr;
    if (!crest) return;
    crest->gameObject()->SetActive(tier > 1 && model._skeAnim);
    if (tier <= 1 || !model._skeAnim) return;
    if (auto* sprite = crest->gameObject()->GetComponent<Engine::SpriteRenderer>()) {
        const Engine::Color c = TierWash(tier);
        sprite->color = Engine::Color(c.r, c.g, c.b, 1);
    }
    // On the crown of the head, behind the eye, sized by the species and the tier.
    const float top = model._skeAnim->CurrentMesh().boundsMax.y;
    glm::vec2 at(0.0f, top);
    if (std::optional<glm::vec2> eye = model._skeAnim->BonePosition("eye")) at = *eye + glm::vec2(-0.1f, 0.1f) * top;
    glm::vec3 up(0.0f, 1.0f, 0.0f);
    if (const Engine::Camera* camera = Engine::Camera::main()) up = camera->transform()->up();
    crest->SetLocalPosition(glm::vec3(at.x, 0.0f, 0.0f) + up * at.y);
    const float grow = 1.0f + 0.12f * float(std::min(tier, 6) - 2);
    crest->SetLocalScale(glm::vec3(0.26f * grow * std::clamp(top, 1.0f, 2.5f)));
}

void DinoBase::PlaceOverHead(const Engine::Ref<Engine::GameObject>& object, float height) {
    if (!object) return;
    // Models stand as billboards facing the camera, so "above the head" is along the
    // camera's up direction, not the world's.
    glm::vec3 up(0.0f, 1.0f, 0.0f);
    if (const Engine::Camera* camera = Engine::Camera::main()) up = camera->transform()->up();
    Engine::Transform* t = object->transform();
    t->SetLocalPosition(glm::vec3(t->localPosition().x, 0.0f, 0.0f) + up * height);
}

void DinoBase::LowerLabel(float units) {
    // Changes under a hundredth of a unit are not worth a move.
    units = std::clamp(units, -labelHeight_, labelHeight_);
    if (std::abs(units - labelDrop_) < 0.01f) return;
    labelDrop_ = units;
    labelSpread_ = std::min(labelSpread_, labelHeight_ - labelDrop_);
    PlaceOverHead(goLevel, labelHeight_ - labelDrop_ - labelSpread_);
}

void DinoBase::SpreadLabel(float units) {
    units = std::min(units, labelHeight_ - labelDrop_);
    // Eased moves are small: only a change below a ten-thousandth of a unit is skipped.
    if (std::abs(units - labelSpread_) < 1e-4f) return;
    labelSpread_ = units;
    PlaceOverHead(goLevel, labelHeight_ - labelDrop_ - labelSpread_);
}

void DinoBase::ShiftLabel(float dx) {
    if (!goLevel) return;
    Engine::Transform* t = goLevel->transform();
    const glm::vec3 p = t->localPosition();
    if (std::abs(p.x - dx) > 0.01f) t->SetLocalPosition(glm::vec3(dx, p.y, p.z));
}

void DinoBase::SetLabel(const std::string& text) {
    if (txtLevel) txtLevel->SetText(text);
    if (goLevel) goLevel->SetActive(true);
}

ThreatMarker* DinoBase::Marker() const {
    if (!markerSought_) {
        markerSought_ = true;
        marker_ = gameObject()->GetComponent<ThreatMarker>();
    }
    return marker_.Get();
}

Engine::Transform* DinoBase::LabelBadge() const {
    if (!(badgeFor_ == goLevel)) {
        badgeFor_ = goLevel;
        badge_ = goLevel ? goLevel->transform()->Find("Tier") : nullptr;
    }
    return badge_.Get();
}

void DinoBase::SetFacing(bool left) {
    if (!goCharContent) return;
    goCharContent->transform()->SetLocalScale(glm::vec3(left ? -1.0f : 1.0f, 1.0f, 1.0f));
}

} // namespace Dino
