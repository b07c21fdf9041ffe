/*
 * Plays a clip's tracks as tweens on this object and its children, each run starting from the
 * authored pose. The pose is captured once, before the first tween, into rest_, whose entry i
 * belongs to clip.tracks[i]. Play then cancels old tweens, restores the pose and starts one tween
 * per track that has a target, keeping their ids for Stop and IsPlaying. The clip's tracks must
 * therefore keep their number and order after the capture.
 */
#include "game/play/FxMotion.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"

namespace Dino {

namespace {

// The renderer colours an alpha track scales, in a fixed order (sprite first, then shapes'
// fill, bottom and outline).
template <class F>
void ForEachColor(Engine::GameObject* go, F&& f) {
    if (auto* sprite = go->GetComponent<Engine::SpriteRenderer>()) f(sprite->color);
    if (auto* shape = go->GetComponent<Engine::ShapeRenderer>()) {
        f(shape->color);
        f(shape->colorBottom);
        f(shape->outlineColor);
    }
}

} // namespace

void FxMotion::Awake() { CaptureRest(); }

void FxMotion::CaptureRest() {
    // A second capture would read values that a tween has already moved and take them for the
    // authored ones.
    if (captured_) return;
    captured_ = true;
    rest_.clear();
    // All tracks are read before any tween starts, so two tracks on the same property both hold
    // the authored value.
    for (const Engine::AnimatorTrack& track : clip.tracks) {
        Rest r;
        r.target = track.target.empty() ? transform() : transform()->Find(track.target);
        if (!r.target) {
            Engine::Log::Warning("FxMotion on '" + name() + "': no child '" + track.target + "'; track skipped");
        } else {
            switch (track.property) {
                case Engine::AnimatedProperty::Scale: r.value = r.target->localScale(); break;
                case Engine::AnimatedProperty::LocalPosition:
                case Engine::AnimatedProperty::AnchoredPosition: r.value = r.target->localPosition(); break;
                case Engine::AnimatedProperty::Rotation: r.value = r.target->localEulerAngles(); break;
                case Engine::AnimatedProperty::Alpha:
                    ForEachColor(r.target->gameObject(), [&r](Engine::Color& c) { r.colors.push_back(c); });
                    break;
            }
        }
        // A track without a target still adds an entry, or every later index would point at the
        // wrong track.
        rest_.push_back(std::move(r));
    }
}

void FxMotion::OnEnable() { Play(); }

void FxMotion::OnDisable() { Stop(); }

void FxMotion::Stop() {
    // Stop only cancels; the authored pose is put back by the next Play.
    for (int id : tweens_) Engine::Tween::Cancel(id);
    tweens_.clear();
}

bool FxMotion::IsPlaying() const {
    for (int id : tweens_)
        if (Engine::Tween::IsActive(id)) return true;
    return false;
}

void FxMotion::RestorePose() {
    for (size_t i = 0; i < rest_.size(); ++i) {
        Rest& r = rest_[i];
        if (!r.target) continue;
        switch (clip.tracks[i].property) {
            case Engine::AnimatedProperty::Scale: r.target->SetLocalScale(r.value); break;
            case Engine::AnimatedProperty::LocalPosition:
            case Engine::AnimatedProperty::AnchoredPosition: r.target->SetLocalPosition(r.value); break;
            case Engine::AnimatedProperty::Rotation: r.target->SetLocalEulerAngles(r.value); break;
            case Engine::AnimatedProperty::Alpha: SetAlpha(i, 1.0f); break;
        }
    }
}

void FxMotion::SetAlpha(size_t track, float factor) {
    Rest& r = rest_[track];
    if (!r.target) return;
    size_t k = 0;
    ForEachColor(r.target->gameObject(), [&](Engine::Color& c) {
        // Scales the authored alpha, not the current one, so repeated calls do not compound:
        // authored 0.5 with factor 0.5 gives 0.25 each time. The bound skips colours that had no
        // renderer at capture time.
        if (k < r.colors.size()) c.a = r.colors[k].a * factor;
        ++k;
    });
}

void FxMotion::Play() {
    // Covers a Play that comes before Awake.
    CaptureRest();
    Stop();
    // Comes after Stop, so no old tween moves a target again, and before the loop, because a track
    // without a start value begins from the pose it finds.
    RestorePose();
    for (size_t i = 0; i < clip.tracks.size(); ++i) {
        const Engine::AnimatorTrack& track = clip.tracks[i];
        Engine::Transform* target = rest_[i].target;
        if (!target) continue;
        Engine::TweenHandle h;
        switch (track.property) {
            case Engine::AnimatedProperty::Scale:
                // Set on the target as well as on the tween, so the start value already shows
                // while a delay runs.
                if (track.hasFrom) target->SetLocalScale(track.from);
                h = Engine::Tween::Scale(target, track.to, track.duration);
                if (track.hasFrom) h.SetFrom(track.from);
                break;
            case Engine::AnimatedProperty::LocalPosition:
            case Engine::AnimatedProperty::AnchoredPosition:
                if (track.hasFrom) target->SetLocalPosition(track.from);
                h = Engine::Tween::MoveLocal(target, track.to, track.duration);
                if (track.hasFrom) h.SetFrom(track.from);
                break;
            case Engine::AnimatedProperty::Rotation: {
                // A value tween turns the long way too (spins of a full turn).
                const glm::vec3 from = track.hasFrom ? track.from : target->localEulerAngles();
                target->SetLocalEulerAngles(from);
                Engine::Ref<Engine::Transform> t(target);
                h = Engine::Tween::Value(from, track.to, track.duration, [t](const glm::vec3& e) {
                        if (t) t->SetLocalEulerAngles(e);
                    }).SetLink(target);
                break;
            }
            case Engine::AnimatedProperty::Alpha: {
                // Alpha uses only the x component; with no start value the fade begins at 1, the
                // authored look.
                const float from = track.hasFrom ? track.from.x : 1.0f;
                SetAlpha(i, from);
                // The callback needs rest_, so it checks that this component still exists.
                Engine::Ref<FxMotion> self(this);
                h = Engine::Tween::Value(from, track.to.x, track.duration, [self, i](float a) {
                        if (self) self->SetAlpha(i, a);
                    }).SetLink(this);
                break;
            }
        }
        h.SetEase(track.ease);
        if (track.delay > 0) h.SetDelay(track.delay);
        // With FxLoop::Once neither loop call is made and `loops` has no effect.
        if (loop == FxLoop::PingPong) h.SetLoopPingPong(loops);
        if (loop == FxLoop::Repeat) h.SetLoopRepeat(loops);
        if (ignoreTimeScale) h.SetIgnoreTimeScale();
        if (!h.IsNull()) tweens_.push_back(h.id());
    }
}

} // namespace Dino
