#pragma once
// DinoBase: what every dinosaur of the arena shares (the player, enemies, the boss): its level
// label, its level and the borrowed animated model under `goCharContent`, whose x scale (−1 or
// +1) sets the facing. Its models come from the arena it belongs to (none: no model).

#include "game/play/Arena.h"
#include "game/play/SubCharactor.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

#include <string>
#include <string_view>

namespace Dino {

class ThreatMarker;

class DinoBase : public Engine::Behaviour, public ArenaLink {
public:
    Engine::Ref<Engine::GameObject> goCharContent; // holder of the model
    Engine::Ref<Engine::Text> txtLevel;            // "Lv." + level
    Engine::Ref<Engine::GameObject> goLevel;       // the label's holder
    Engine::Ref<Engine::GameObject> fxDied;        // death effect holder (scene data only)
    Engine::Ref<SubCharactor> subCharactor;        // the borrowed model, or none
    std::string curAnim;                           // animation last started; empty for none
    int level = 1;
    bool isLive = false;
    float speed = 0; // units per second

    static constexpr std::string_view animIdle = "Idle";
    static constexpr std::string_view animRun = "Move";
    static constexpr std::string_view animAttack = "Idle";
    static constexpr std::string_view animDie = "Die";

    template <class B>
    static void Reflect(B& b) {
        b.Field("goCharContent", &DinoBase::goCharContent)
            .Field("txtLevel", &DinoBase::txtLevel)
            .Field("goLevel", &DinoBase::goLevel)
            .Field("fxDied", &DinoBase::fxDied)
            .Field("subCharactor", &DinoBase::subCharactor)
            .Field("curAnim", &DinoBase::curAnim)
            .Field("level", &DinoBase::level)
            .Field("isLive", &DinoBase::isLive)
            .Field("speed", &DinoBase::speed);
    }

    virtual void PlayAnimRun();
    virtual void PlayAnimIdle();
    virtual void PlayAnimDie();
    virtual void PlayAnimAttack();

    // Gives back the held model, then borrows the model of GetEnemyIdByLevel(level) + 1000 ×
    // skin (skin 0 and 1 both give the plain look), washes it for the level's tier and
    // attaches it under goCharContent.
    void LoadModel(int skin);
    // Returns the held model to its pool, if any.
    void GiveBackModel();
    // The next animation request plays again even if it names curAnim.
    void AnimClear() { curAnim.clear(); }
    // Sets the label text (if there is a label) and shows its holder.
    void SetLabel(const std::string& text);
    // x scale of goCharContent: −1 faces left, +1 right.
    void SetFacing(bool left);
    // The marker showing this dinosaur's relation and tier, or none; looked up once.
    ThreatMarker* Marker() const;
    // The tier badge over the level label (goLevel's "Tier"), or none; looked up again only
    // when goLevel changes.
    Engine::Transform* LabelBadge() const;

    // Height of the level label over the model's top, units.
    static constexpr float kLabelGap = 0.35f;
    // A model of a species that wrapped round is washed with its tier's colour (TierWash), so
    // a Lv.12 hatchling looks stronger than a Lv.1 one; tier 1 keeps its own colours.
    static void WashForTier(SubCharactor& model, int tier);
    // From tier 2 on the model wears a crest of spikes on its head (the holder's "TierCrest",
    // if it has one) in its tier's colour, larger with each tier; tier 1 hides it.
    void CrestForTier(SubCharactor& model, int tier);
    // Puts a holder `height` above the feet as the camera sees it.
    static void PlaceOverHead(const Engine::Ref<Engine::GameObject>& object, float height);
    // Lowers the level label by `units` from its place over the head (never below the feet), so
    // that it stays on screen at the top edge, or raises it (negative, at most its place's own
    // height) at the bottom edge; 0 puts it back.
    void LowerLabel(float units);
    float labelDrop() const { return labelDrop_; }
    // Moves the level label `units` further down (negative: up) from where LowerLabel left it,
    // never below the feet, to keep it clear of its neighbours' labels (LabelSpacing).
    void SpreadLabel(float units);
    float labelSpread() const { return labelSpread_; }
    // How far the label may come down before it reaches the feet, units.
    float labelRoomBelow() const { return labelHeight_ - labelDrop_; }
    // Moves the level label `dx` units sideways from over the model, to keep it on screen at
    // the side edges; 0 puts it back. Only a change of a hundredth of a unit moves it.
    void ShiftLabel(float dx);
    float labelShift() const { return goLevel ? goLevel->transform()->localPosition().x : 0.0f; }

protected:
    float labelHeight_ = 1.5f;                 // where the level label floats, set by LoadModel
    float labelDrop_ = 0;                      // how far LowerLabel brought it down
    float labelSpread_ = 0;                    // how far SpreadLabel moved it on from there
    mutable Engine::Ref<ThreatMarker> marker_; // filled by the first Marker()
    mutable bool markerSought_ = false;
    mutable Engine::Ref<Engine::Transform> badge_;     // filled by LabelBadge()
    mutable Engine::Ref<Engine::GameObject> badgeFor_; // the goLevel badge_ was found under

    // The model holder's height scale relative to this object.
    float HolderScale(const Engine::Transform& holder) const;

    // Nothing without a model or when `anim` equals curAnim; loops unless it is animDie.
    void PlayAnim(std::string_view anim);
};

} // namespace Dino
