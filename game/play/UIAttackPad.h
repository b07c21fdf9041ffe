#pragma once
// UIAttackPad: the full-screen touch surface that steers the player's dinosaur. There is no
// joystick: a press anywhere grabs the dinosaur, and dragging moves it so that it keeps the
// offset it had from the finger's ground point at the moment of the press ("padding"), inside
// the safe border. A press on a bonus pickup also takes that bonus.
//
// The dinosaur and the bonus taps belong to the pad's arena. Presses tap and grab even while no
// game runs (the tap on a bonus still offers it); drags move the dinosaur only while the
// arena's game is playing. When a drag hits a border, the padding
// is re-taken from the clamped position, so moving the finger back moves the dinosaur back at
// once instead of through a dead zone. With several fingers, the newest press holds the dinosaur
// and only its drags and release count.
//
// Put it on a UI object with a raycast target graphic covering the screen (an invisible Image),
// under the arena HUD, so buttons above it take their presses first.

#include "game/play/Arena.h"
#include "platform/engine/Component.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"
#include "platform/ui/PointerEvents.h"

#include <glm/glm.hpp>

namespace Dino {

class DinoMe;

class UIAttackPad : public Engine::Behaviour,
                    public ArenaLink,
                    public Engine::IPointerDownHandler,
                    public Engine::IDragHandler,
                    public Engine::IPointerUpHandler {
public:
    static constexpr float kRayLength = 200; // world units a pointer ray reaches

    Engine::LayerMask layerMask;               // ground layers hit by the pointer ray
    Engine::LayerMask layerBonus;              // layers of bonus pickups
    Engine::Ref<Engine::Camera> _camera;       // the arena camera
    Engine::Ref<Engine::GameObject> goTutMove; // hint showing how to drag
    glm::vec3 padding{0.0f};                   // dinosaur position − pointer ground point, fixed at the press
    glm::vec2 xBorder{0.0f};                   // (min, max) of the dinosaur's x
    glm::vec2 zBorder{0.0f};                   // (min, max) of the dinosaur's z
    Engine::Ref<DinoMe> _dinoMe;               // the grabbed dinosaur while a finger is down

    template <class B>
    static void Reflect(B& b) {
        b.Field("layerMask", &UIAttackPad::layerMask)
            .Field("layerBonus", &UIAttackPad::layerBonus)
            .Field("_camera", &UIAttackPad::_camera)
            .Field("goTutMove", &UIAttackPad::goTutMove)
            .Field("padding", &UIAttackPad::padding)
            .Field("xBorder", &UIAttackPad::xBorder)
            .Field("zBorder", &UIAttackPad::zBorder)
            .Field("_dinoMe", &UIAttackPad::_dinoMe);
    }

    // The ground point under the last pointer position (ray of kRayLength against layerMask);
    // (0, 0, 0) when the ray hits no ground or there is no camera.
    glm::vec3 GetPosInMap() const;
    // A finger holds the dinosaur.
    bool IsMoving() const { return static_cast<bool>(_dinoMe); }
    // The limits the dinosaur is clamped to, each (min, max).
    void SetBorder(glm::vec2 x, glm::vec2 z);
    // Hides the drag hint (the developer panel's "hide UI").
    void ShowHideUI();
    // Takes the bonus pickup under the pointer, if any, through the arena's ad offer.
    void CheckClickBonus();

    void OnEnable() override;
    // Lets go of a held dinosaur, as a release would.
    void OnDisable() override;
    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnDrag(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;

private:
    void Release();

    glm::vec2 pointer_{0.0f}; // screen pixels of the pointer event being handled
    int grabPointer_ = 0;     // the finger holding the dinosaur; the newest press wins
};

} // namespace Dino
