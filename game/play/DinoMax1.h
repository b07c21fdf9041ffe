#pragma once
// The boss of the boss frenzy (trigger tag "Boss"). It walks in from the side of one of the
// five special points, then loops: aim at the player (PREATK, the direction locks for the last
// timePre2Atk seconds), charge until it hits a wall of its movement box (ATK), stand dazed
// (STUN). It drops EXP items every timePerExp seconds from its arrival, and after
// numberStunMax wall hits (or a touch of the giant player) it is beaten: a big puff, a shower
// of EXP items, and the frenzy ends. It never bites; touching it kills an unshielded player.

#include "game/play/DinoBase.h"
#include "game/play/DinoMaxState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace Dino {

class DinoMe;

class DinoMax1 : public DinoBase {
public:
    static inline const std::string animPreAtk = "Idle";
    static inline const std::string animStun = "Idle";
    static constexpr float kArriveDistance = 0.1f; // APPEAR ends this close to posTarget
    static constexpr float kWallPushBack = 0.05f;  // put back this far inside a wall it hit
    static constexpr float kEntryOutside = 1.5f;   // starts this far beyond the outer border
    static constexpr float kWarningInside = 0.4f;  // entry marker this far inside it

    // Tuning (editor data).
    Engine::Ref<Engine::GameObject> goFxWarning;    // entry warning marker (world placed)
    Engine::Ref<Engine::GameObject> goFxStun;       // stun effect
    Engine::Ref<Engine::GameObject> goFxLineTarget; // aiming line along its +z, turned about y
    Engine::Ref<Engine::GameObject> posExp;         // where its EXP falls
    Engine::Ref<Engine::GameObject> posExpHead;     // … when posExp is outside the movement box
    float timePreAtk = 1.6f;                        // aiming time, seconds
    float timePre2Atk = 0.5f;                       // last part of the aiming with the direction locked
    float timeStun = 1.5f;
    float timePerExp = 2.0f; // seconds between EXP drops
    int numberExpEnd = 12;   // EXP items when beaten
    int numberStunMax = 4;   // wall hits that beat it
    float speedMoveAppear = 3.0f;
    float speedMoveAttack = 12.0f;

    // State.
    glm::vec3 direction{0.0f};
    glm::vec3 posTarget{0.0f};
    glm::vec2 xBorder{0.0f}, yBorder{0.0f}; // movement box (min, max) in x and z
    Engine::Ref<DinoMe> dinoMe;
    DinoMaxState curState = DinoMaxState::APPEAR;
    float timeWait = 0;
    float timeExp = -1;
    int stunCount = 0;

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<DinoBase>()
            .Field("goFxWarning", &DinoMax1::goFxWarning)
            .Field("goFxStun", &DinoMax1::goFxStun)
            .Field("goFxLineTarget", &DinoMax1::goFxLineTarget)
            .Field("posExp", &DinoMax1::posExp)
            .Field("posExpHead", &DinoMax1::posExpHead)
            .Field("timePreAtk", &DinoMax1::timePreAtk)
            .Field("timePre2Atk", &DinoMax1::timePre2Atk)
            .Field("timeStun", &DinoMax1::timeStun)
            .Field("timePerExp", &DinoMax1::timePerExp)
            .Field("numberExpEnd", &DinoMax1::numberExpEnd)
            .Field("numberStunMax", &DinoMax1::numberStunMax)
            .Field("speedMoveAppear", &DinoMax1::speedMoveAppear)
            .Field("speedMoveAttack", &DinoMax1::speedMoveAttack)
            .Field("direction", &DinoMax1::direction)
            .Field("posTarget", &DinoMax1::posTarget)
            .Field("xBorder", &DinoMax1::xBorder)
            .Field("yBorder", &DinoMax1::yBorder)
            .Field("curState", &DinoMax1::curState)
            .Field("timeWait", &DinoMax1::timeWait)
            .Field("timeExp", &DinoMax1::timeExp)
            .Field("stunCount", &DinoMax1::stunCount);
    }

    // Movement box from the border pairs (min, max): x within min + 0.2 … max − 0.2, z within
    // min … max − 1.
    void Init(const glm::vec2& xBorder, const glm::vec2& yBorder);
    // Enters towards a random special point from beyond `outerXBorder` on that point's side.
    void StartGame(const std::vector<glm::vec3>& special5Pos, const glm::vec2& outerXBorder);
    // Beaten: puff (scale 2), numberExpEnd EXP items, hidden, the frenzy ends. Once per entry.
    void EndBoss();
    // Hidden and out of play: animation forgotten, effects and marker off. `remove` is unused.
    void EndGame(bool remove);
    // speed = `speedMove`; the model animates at twice its speed.
    void SetSpeed(float speedMove);
    // `number` valueless EXP items (see the .cpp for where they land).
    void CreateExp(int number);

    // The boss stands at least this much taller than the player (at its authored body scale
    // or more); the trigger volume stays as authored.
    static constexpr float kTallerThanPlayer = 1.35f;
    static constexpr float kMaxBodyScale = 4.5f;
    // Where the label hangs when the HUD would cover it over the head: under the feet.
    static constexpr float kLabelBelow = -0.5f;
    float LabelHeightAbove() const { return labelHeight_; }
    static float LabelHeightBelow() { return kLabelBelow; }
    bool labelBelow() const { return labelBelow_; }
    // Puts the label over the head or under the feet (only a change moves it).
    void PlaceLabel(bool below);
    // The body's scale that makes a model `bossTop` high stand kTallerThanPlayer over a
    // player `playerTop` high (both world units), never below `authored`.
    static float BodyScaleFor(float bossTop, float playerTop, float authored);
    // The wall-hit counter under the label: one pip per hit that beats it, filled when taken.
    void ShowHits();

    void Update() override;

private:
    void UpdateAppear(const glm::vec3& before, float step);
    void UpdatePreAttack(float dt);
    void UpdateAttack();
    void UpdateStun(float dt);
    void FacePlayer();
    glm::vec3 ExpDropPoint() const;
    bool InsideBox(const glm::vec3& p) const;

    void DressUp();
    void PlaceCrown(float top);

    bool aimLocked_ = false; // the charge direction of this aim is fixed
    bool labelBelow_ = false;
    float authoredBodyScale_ = 0; // the body's scale in the template, taken at the first entry
};

} // namespace Dino
