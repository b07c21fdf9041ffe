/*
 * Drives the boss through a small state machine: it walks in (APPEAR), aims (PREATK), charges in a
 * straight line (ATK) and is stunned by the wall it hits (STUN), then aims again until
 * numberStunMax hits beat it. Update moves it along direction first and then runs the handler of
 * the current state. A speed of −1 means standing still, and timeWait is shared by the aiming and
 * stun phases. Init must set the walls before StartGame, and a defeat goes through EndBoss, which
 * drops the rewards and reports to the arena.
 */
#include "game/play/DinoMax1.h"

#include "game/play/DinoMe.h"
#include "game/play/GameAudio.h"
#include "game/data/GamePlayData.h"
#include "game/play/HapticController.h"
#include "game/play/ObjectActive.h"
#include "game/play/Threat.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/render/Camera.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Dino {

namespace {

// Drops the height difference so that aim and distance are measured on the ground plane.
glm::vec3 Flat(glm::vec3 v) {
    v.y = 0;
    return v;
}

} // namespace

void DinoMax1::Init(const glm::vec2& x, const glm::vec2& y) {
    // These are the walls a charge runs into, drawn in from the given borders: x from −5 to 5
    // becomes −4.8 to 4.8, and the top edge alone comes down by 1.
    xBorder = glm::vec2(x.x + 0.2f, x.y - 0.2f);
    yBorder = glm::vec2(y.x, y.y - 1.0f);
}

void DinoMax1::StartGame(const std::vector<glm::vec3>& special5Pos, const glm::vec2& outerXBorder) {
    Arena* controller = arena();
    const int species = controller && controller->Data() ? static_cast<int>(controller->Data()->enemyIDs.size()) : 1;
    // The upper bound is exclusive, so the level runs from 1 to the number of species, and the
    // skin below is 1 or 2.
    level = Engine::Random::Range(1, species + 1);
    LoadModel(Engine::Random::Range(1, 3));
    SetLabel("BOSS");
    // A negative timer keeps the periodic meat drops off until UpdateAppear starts them on
    // arrival.
    timeExp = -1;
    stunCount = 0;
    DressUp();
    SetActive(goFxStun, false);
    SetActive(goFxLineTarget, false);
    dinoMe = controller ? controller->Player() : Engine::Ref<DinoMe>();

    posTarget = special5Pos.empty()
                    ? glm::vec3(0.0f)
                    : special5Pos[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(special5Pos.size())))];
    // It enters from the side nearer its target, at the target's own depth, so the walk in is
    // purely horizontal. A target at x = 2 brings it in from the right, facing left.
    const bool fromLeft = posTarget.x <= 0;
    const glm::vec3 start(fromLeft ? outerXBorder.x - kEntryOutside : outerXBorder.y + kEntryOutside, posTarget.y,
                          posTarget.z);
    transform()->SetPosition(start);
    if (goFxWarning) {
        const float wx = fromLeft ? outerXBorder.x + kWarningInside : outerXBorder.y - kWarningInside;
        goFxWarning->transform()->SetPosition(glm::vec3(wx, posTarget.y, posTarget.z));
        goFxWarning->SetActive(true);
    }
    const glm::vec3 toTarget = posTarget - start;
    direction = glm::length(toTarget) > 0.00001f ? glm::normalize(toTarget) : glm::vec3(0.0f);
    SetFacing(posTarget.x > 0);
    curState = DinoMaxState::APPEAR;
    aimLocked_ = false;
    gameObject()->SetActive(true);
    isLive = true;
    SetSpeed(speedMoveAppear);
    PlayAnimRun();
    PlayGameSound("sfx_dino");
}

void DinoMax1::SetSpeed(float speedMove) {
    speed = speedMove;
    if (subCharactor) subCharactor->SetAnimTimeScale(2.0f);
}

void DinoMax1::Update() {
    if (!isLive) return;
    const float dt = Engine::Time::deltaTime();
    // The position before the move is kept for UpdateAppear, which needs it to notice that this
    // step passed the target.
    const glm::vec3 before = transform()->position();
    const float step = speed > 0 ? speed * dt : 0.0f;
    if (speed > 0) transform()->SetPosition(before + direction * step);

    switch (curState) {
        case DinoMaxState::APPEAR: UpdateAppear(before, step); break;
        case DinoMaxState::PREATK: UpdatePreAttack(dt); break;
        case DinoMaxState::ATK: UpdateAttack(); break;
        case DinoMaxState::STUN: UpdateStun(dt); break;
    }
    if (!isLive) return; // beaten by its last wall hit

    if (timeExp > 0) {
        timeExp -= dt;
        if (timeExp <= 0) {
            CreateExp(1);
            timeExp = timePerExp;
        }
    }
}

void DinoMax1::UpdateAppear(const glm::vec3& before, float step) {
    // A long frame or a fast walk steps over the point: arriving by distance alone would let it
    // walk on for ever, and a boss that never leaves APPEAR stalls every later frenzy.
    const bool reached = step > 0 && glm::dot(posTarget - before, direction) <= step;
    // The dot product is the distance left along the path: 0.3 left with a step of 0.5 counts as
    // reached, and the line below puts the boss exactly on the point.
    if (!reached && glm::distance(transform()->position(), posTarget) > kArriveDistance) return;
    transform()->SetPosition(posTarget);
    speed = -1;
    curState = DinoMaxState::PREATK;
    PlayAnim(animPreAtk);
    timeWait = timePreAtk;
    timeExp = timePerExp;
    aimLocked_ = false;
}

void DinoMax1::UpdatePreAttack(float dt) {
    if (timeWait > 0) {
        SetActive(goFxLineTarget, true);
        const float t = timeWait;
        timeWait -= dt;
        // The time before the subtraction is tested, so the frame that crosses timePre2Atk still
        // turns the line to the player, and the lock below then takes that same direction.
        if (t > timePre2Atk) FacePlayer();
    }
    if (!aimLocked_ && timeWait <= timePre2Atk) {
        // Locked for the rest of the aim, so the player can dodge the charge.
        glm::vec3 toPlayer = dinoMe ? Flat(dinoMe->transform()->position() - transform()->position()) : glm::vec3(0.0f);
        if (glm::length(toPlayer) <= 0.00001f) {
            // Standing on the player: charge the way it faces, never along a zero vector that
            // would leave it in ATK for ever.
            const bool left = goCharContent && goCharContent->transform()->localScale().x < 0;
            toPlayer = glm::vec3(left ? -1.0f : 1.0f, 0.0f, 0.0f);
        }
        direction = glm::normalize(toPlayer);
        aimLocked_ = true;
    }
    // Aim lock and charge can fall in the same long frame; the lock stands first so that direction
    // is set before the charge begins.
    if (timeWait <= 0) {
        SetSpeed(speedMoveAttack);
        curState = DinoMaxState::ATK;
        PlayAnimRun();
    }
}

void DinoMax1::FacePlayer() {
    if (!dinoMe) return;
    const glm::vec3 toPlayer = Flat(dinoMe->transform()->position() - transform()->position());
    // With the player straight above or below, the present facing is kept.
    if (toPlayer.x != 0) SetFacing(toPlayer.x < 0);
    if (goFxLineTarget && glm::length(toPlayer) > 0.00001f) {
        // The line lies along its forward (+z); a turn of θ about y sends +z to (sin θ, 0, cos θ).
        const float yaw = glm::degrees(std::atan2(toPlayer.x, toPlayer.z));
        // A player at dx 1, dz 1 gives a yaw of 45 degrees; dx −1, dz 0 gives −90.
        goFxLineTarget->transform()->SetEulerAngles(glm::vec3(0.0f, yaw, 0.0f));
    }
}

void DinoMax1::UpdateAttack() {
    glm::vec3 p = transform()->position();
    const bool hitLeft = p.x <= xBorder.x, hitRight = p.x >= xBorder.y;
    const bool hitBottom = p.z <= yBorder.x, hitTop = p.z >= yBorder.y;
    if (!hitLeft && !hitRight && !hitBottom && !hitTop) return;

    SetActive(goFxLineTarget, false);
    SetActive(goFxStun, true);
    curState = DinoMaxState::STUN;
    timeWait = timeStun;
    // This call matters for the animation rate; the speed it sets is replaced by −1 below, so the
    // boss stands still while stunned.
    SetSpeed(speedMoveAppear);
    PlayAnim(animStun);
    if (HapticController* haptics = HapticController::Instance()) haptics->VibrateOne();
    if (Arena* controller = arena()) controller->ShakeCamera();
    speed = -1;
    // Each axis on its own: a corner hit puts it back inside on both.
    if (hitLeft)
        p.x = xBorder.x + kWallPushBack;
    else if (hitRight)
        p.x = xBorder.y - kWallPushBack;
    if (hitBottom)
        p.z = yBorder.x + kWallPushBack;
    else if (hitTop)
        p.z = yBorder.y - kWallPushBack;
    // Moved off the wall, or the next charge could count the same wall as a hit the moment it
    // starts. It also comes before EndBoss, whose effect and drops use this position.
    transform()->SetPosition(p);
    stunCount += 1;
    ShowHits();
    if (stunCount >= numberStunMax) EndBoss();
}

void DinoMax1::UpdateStun(float dt) {
    timeWait -= dt;
    if (timeWait > 0) return;
    SetActive(goFxStun, false);
    curState = DinoMaxState::PREATK;
    SetSpeed(speedMoveAppear);
    PlayAnim(animPreAtk);
    speed = -1;
    timeWait = timePreAtk;
    // Unlocks the aim so that the next charge is directed at the player's new position rather than
    // repeating the last direction.
    aimLocked_ = false;
}

float DinoMax1::BodyScaleFor(float bossTop, float playerTop, float authored) {
    // Written as a negated test so that NaN also falls back to the authored scale, as zero and
    // negative heights do.
    if (!(bossTop > 0) || !(playerTop > 0)) return authored;
    // The scale does not go below the authored one. The inner max keeps the upper bound from
    // falling under the lower one, which std::clamp requires.
    return std::clamp(kTallerThanPlayer * playerTop / bossTop, authored, std::max(authored, kMaxBodyScale));
}

void DinoMax1::DressUp() {
    // Bigger than the player whatever species either is: the body (not the trigger) grows.
    Engine::Transform* body = goCharContent ? goCharContent->transform()->parent() : nullptr;
    // The body is scaled only if it is a separate object between the boss and the model holder;
    // scaling the boss itself would enlarge its trigger too.
    if (body && body != transform() && subCharactor && subCharactor->_skeAnim) {
        // Taken once, before the first resize. Reading it again on a later appearance would take
        // the enlarged scale as the authored one.
        if (authoredBodyScale_ <= 0) authoredBodyScale_ = body->localScale().y;
        float playerTop = 0;
        if (const DinoMe* me = dinoMe.Get(); me && me->subCharactor && me->subCharactor->_skeAnim)
            playerTop = me->subCharactor->_skeAnim->CurrentMesh().boundsMax.y * me->transform()->lossyScale().y;
        const float bossTop = subCharactor->_skeAnim->CurrentMesh().boundsMax.y;
        const float s = BodyScaleFor(bossTop, playerTop, authoredBodyScale_);
        body->SetLocalScale(glm::vec3(s));
        // Computed after the body is resized, because HolderScale measures the holder relative to
        // the boss.
        labelHeight_ = bossTop * HolderScale(*goCharContent->transform()) + kLabelGap;
        // Aura and stun stars grow by the same ratio as the body: authored 1.2 and new 1.8 make
        // the aura 1.5.
        if (Engine::Transform* aura = transform()->Find("Aura")) aura->SetLocalScale(glm::vec3(s / authoredBodyScale_));
        PlaceCrown(bossTop);
        // The stun stars circle the top of the head, whatever the body's size.
        PlaceOverHead(goFxStun, bossTop * s - 0.1f);
        if (goFxStun) goFxStun->transform()->SetLocalScale(glm::vec3(1.4f * s / authoredBodyScale_));
    }
    // The boss look: a crimson wash over whichever species came, a crown and a red glow.
    if (subCharactor) WashForTier(*subCharactor, 4);
    // Set to the opposite of what is asked for next, so that PlaceLabel does not return early and
    // the new labelHeight_ is applied.
    labelBelow_ = true;
    PlaceLabel(false);
    ShowHits();
}

void DinoMax1::PlaceCrown(float top) {
    // Under the model's holder, so it turns with the model; on the head, above the eye.
    Engine::Transform* crown = goCharContent ? goCharContent->transform()->Find("Crown") : nullptr;
    if (!crown || !subCharactor || !subCharactor->_skeAnim) return;
    glm::vec2 at(0.0f, top);
    // The eye bone places the crown if the skeleton has one, otherwise it sits at the model's top.
    // With top 2 and the eye at (0.5, 1.5) it goes to (0.42, 1.78).
    if (std::optional<glm::vec2> eye = subCharactor->_skeAnim->BonePosition("eye"))
        at = *eye + glm::vec2(-0.04f, 0.14f) * top;
    glm::vec3 up(0.0f, 1.0f, 0.0f);
    // Height is laid along the camera's up axis, so that the crown appears over the head in a
    // tilted view as well.
    if (const Engine::Camera* camera = Engine::Camera::main()) up = camera->transform()->up();
    crown->SetLocalPosition(glm::vec3(at.x, 0.0f, 0.0f) + up * at.y);
    // The clamp holds the crown's size between 0.3 and 0.75 for very small and very tall models.
    crown->SetLocalScale(glm::vec3(0.3f * std::clamp(top, 1.0f, 2.5f)));
}

void DinoMax1::PlaceLabel(bool below) {
    if (below == labelBelow_) return;
    labelBelow_ = below;
    PlaceOverHead(goLevel, below ? kLabelBelow : labelHeight_);
}

void DinoMax1::ShowHits() {
    // One pip per wall hit that beats it: filled for the hits it took.
    Engine::Transform* hits = transform()->Find("Level/Hits");
    auto* text = hits ? hits->gameObject()->GetComponent<Engine::Text>() : nullptr;
    if (!text) return;
    std::string pips;
    // At most 8 pips are shown; with numberStunMax 5 and 2 hits, two are filled and three hollow.
    for (int i = 0; i < numberStunMax && i < 8; ++i) pips += i < stunCount ? "\xE2\x97\x8F" : "\xE2\x97\x8B";
    text->SetText(pips);
}

bool DinoMax1::InsideBox(const glm::vec3& p) const {
    // Strict comparisons: a point exactly on a wall counts as outside.
    return p.x > xBorder.x && p.x < xBorder.y && p.z > yBorder.x && p.z < yBorder.y;
}

// Prefers posExp, but moves to posExpHead when posExp lies outside the walls, as it may after a
// wall hit. With neither set, the boss's own position serves.
glm::vec3 DinoMax1::ExpDropPoint() const {
    if (posExp) {
        const glm::vec3 p = posExp->transform()->position();
        if (InsideBox(p) || !posExpHead) return p;
    }
    return posExpHead ? posExpHead->transform()->position() : transform()->position();
}

void DinoMax1::CreateExp(int number) {
    Arena* controller = arena();
    if (!controller) return;
    const glm::vec3 from = transform()->position();
    const glm::vec3 p = ExpDropPoint();
    auto around = [&p](float r) {
        return p + glm::vec3(Engine::Random::Range(-r, r), 0.0f, Engine::Random::Range(-r, r));
    };
    // Any number below 2 drops a single piece, 0 included; larger numbers scatter in a wider
    // square.
    if (number < 2) {
        // While charging it would outrun the arc: the meat drops where it is.
        controller->CreateExpDrop(from, curState == DinoMaxState::ATK ? from : around(0.4f), -1);
        return;
    }
    for (int i = 0; i < number; ++i) controller->CreateExpDrop(from, around(0.8f), -1);
}

void DinoMax1::EndBoss() {
    // The guard keeps a second call from paying out and reporting twice.
    if (!isLive) return;
    Arena* controller = arena();
    if (controller) controller->FxDie(transform()->position(), glm::vec3(2.0f));
    CreateExp(numberExpEnd);
    PlayGameSound("sfx_explosion_boom");
    // Effect, drops and sound come before this, while the boss is still active and in place; the
    // arena is told last, when the boss is already free to be started again.
    EndGame(false);
    if (controller) controller->FrenzyEnded();
}

void DinoMax1::EndGame(bool /*remove*/) {
    // Forgets the last animation, so that the next appearance starts its run even if the name is
    // the same.
    AnimClear();
    isLive = false;
    SetActive(goFxStun, false);
    SetActive(goFxWarning, false);
    SetActive(goFxLineTarget, false);
    GiveBackModel();
    gameObject()->SetActive(false);
}

} // namespace Dino
