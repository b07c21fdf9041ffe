/*
 * Shows a popup by one of two routes: damage numbers go through Show and free text through
 * ShowText, and both end in Play, which scales, places, activates and triggers the clip. Both
 * routes work from the same remembered template scale and width, so a reused object does not
 * inherit the size of its last popup.
 */
#include "game/play/UITextDamage.h"

#include "game/play/Billboard.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/ComponentMethods.h"
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <cstdio>

namespace Dino {

std::string UITextDamage::FormatDamage(float damage) {
    if (!std::isfinite(damage)) return "0";
    const double whole = std::round(static_cast<double>(damage)); // halves away from zero
    if (whole == 0) return "0";                                   // no "-0"
    // The largest finite float has 39 digits before the point, so with a sign and the terminator
    // it needs 41 characters and fits.
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.0f", whole);
    return buf;
}

void UITextDamage::RegisterMethods() {
    if (Engine::ComponentMethods::IsRegistered("OnDamageShown")) return;
    Engine::ComponentMethods::Register<UITextDamage>("OnDamageShown", &UITextDamage::OnDamageShown);
}

void UITextDamage::Show(const Engine::Ref<Engine::Text>& label, const char* trigger, float damage,
                        const glm::vec3& pos) {
    if (Engine::Text* text = label.Get()) text->SetText(FormatDamage(damage));
    // Undoes the widening of an earlier ShowText: with a base of 200 and a `widen` of 1.5 the rect
    // was left at 300 and returns to 200 here.
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(transform()); rect && baseWidth_ > 0)
        rect->sizeDelta.x = baseWidth_;
    Play(trigger, pos, 1.0f);
}

void UITextDamage::ShowText(const std::string& text, const Engine::Color& color, float size, const glm::vec3& pos,
                            bool crit, float widen) {
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(transform())) {
        if (baseWidth_ <= 0) baseWidth_ = rect->sizeDelta.x;
        rect->sizeDelta.x = baseWidth_ * widen;
    }
    if (Engine::Text* label = (crit ? txtCrit : txtNormal).Get()) {
        label->SetText(text);
        label->color = color;
    }
    Play(crit ? kTriggerCrit : kTriggerNormal, pos, size);
}

void UITextDamage::Play(const char* trigger, const glm::vec3& pos, float size) {
    // Captured before the first overwrite, because `size` multiplies the template's scale and not
    // the current one: from 2, a size of 1.5 gives 3 and a later size of 1 gives 2 again.
    if (baseScale_ <= 0) baseScale_ = transform()->localScale().x;
    transform()->SetLocalScale(glm::vec3(baseScale_ * size));
    transform()->SetPosition(pos);
    gameObject()->SetActive(true);
    if (Engine::Animator* a = anim.Get()) a->SetTrigger(trigger);
}

void UITextDamage::ShowDamageNormal(float damage, const glm::vec3& pos) {
    Show(txtNormal, kTriggerNormal, damage, pos);
}

void UITextDamage::ShowDamageCrit(float damage, const glm::vec3& pos) { Show(txtCrit, kTriggerCrit, damage, pos); }

void UITextDamage::OnDamageShown() { gameObject()->SetActive(false); }

void UITextDamage::Update() {
    if (const Engine::Camera* cam = Engine::Camera::main()) LookAt(*transform(), cam->transform()->position());
}

} // namespace Dino
