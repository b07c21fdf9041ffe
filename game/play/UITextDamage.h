#pragma once
// UITextDamage: a floating damage number in the arena (a world-space label). Show… writes the
// damage as a whole number into its label, moves the label's object to `pos`, activates it
// and fires the animator trigger "normal" or "crit"; the clip's end event "OnDamageShown"
// deactivates the object again, so a pool can lend it out once more. Each frame the object
// turns to look at the main camera.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"

#include <glm/glm.hpp>
#include <string>

namespace Dino {

class UITextDamage : public Engine::Behaviour {
public:
    static constexpr const char* kTriggerNormal = "normal";
    static constexpr const char* kTriggerCrit = "crit";

    Engine::Ref<Engine::Animator> anim;
    Engine::Ref<Engine::Text> txtNormal;
    Engine::Ref<Engine::Text> txtCrit;

    template <class B>
    static void Reflect(B& b) {
        b.Field("anim", &UITextDamage::anim)
            .Field("txtNormal", &UITextDamage::txtNormal)
            .Field("txtCrit", &UITextDamage::txtCrit);
    }

    void ShowDamageNormal(float damage, const glm::vec3& pos);
    // A popup of any text (a bite's "+12 EXP", gold, a streak callout) in `color`, `size`
    // times the template's scale, `widen` times its width (long callouts); `crit` plays the
    // bigger clip.
    void ShowText(const std::string& text, const Engine::Color& color, float size, const glm::vec3& pos, bool crit,
                  float widen = 1);
    void ShowDamageCrit(float damage, const glm::vec3& pos);
    // Clip end event: hides the label.
    void OnDamageShown();

    // `damage` rounded to a whole number, halves away from zero ("F0"); "0" for a value that
    // is not finite.
    static std::string FormatDamage(float damage);
    // Registers the clip event with the engine's method table (RegisterGamePlayTypes does it).
    static void RegisterMethods();

    void Update() override;

private:
    void Show(const Engine::Ref<Engine::Text>& label, const char* trigger, float damage, const glm::vec3& pos);
    void Play(const char* trigger, const glm::vec3& pos, float size);

    float baseScale_ = 0; // the template's scale and width, taken at the first show
    float baseWidth_ = 0;
};

} // namespace Dino
