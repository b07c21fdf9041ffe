/*
 * Turns an animator clip into tweens, plus one delayed call that marks its end, and keeps their
 * ids so that they can be cancelled, paused and resumed together. SetTrigger and Play find the
 * clip and hand its index to Start, which stops whatever is running first. Stop raises a serial
 * that the end call compares in Finish, so a call left from a replaced clip has no effect. A
 * trigger set while the animator is inactive waits by name until OnEnable.
 */
#include "platform/ui/Animator.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/tween/AlphaTarget.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ComponentMethods.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace Engine {
namespace {

// Without a group, the first component in the object's order that can fade is used; nullptr if
// there is none.
IAlphaTarget* AlphaTargetOf(GameObject& go) {
    // A group fades its whole subtree: prefer it over a single graphic.
    if (auto* group = go.GetComponent<CanvasGroup>()) return group;
    for (const auto& c : go.components())
        if (auto* a = dynamic_cast<IAlphaTarget*>(c.get())) return a;
    return nullptr;
}

} // namespace

const AnimatorClip* Animator::FindClip(std::string_view name) const {
    for (const AnimatorClip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

std::string_view Animator::currentClip() const {
    // The index is checked against the size because clips is public and can shrink during play.
    // The view points into the clip's name, so it lasts only as long as that string.
    return playing_ >= 0 && playing_ < static_cast<int>(clips.size()) ? std::string_view(clips[playing_].name)
                                                                      : std::string_view();
}

void Animator::SetTrigger(std::string_view trigger) {
    for (size_t i = 0; i < clips.size(); ++i) {
        // The first clip with the trigger wins; later ones with the same trigger are not reached.
        if (clips[i].trigger != trigger) continue;
        if (isActiveAndEnabled()) {
            pending_.clear();
            Start(static_cast<int>(i));
        } else {
            // Only one trigger can wait: a later one replaces it.
            pending_ = std::string(trigger);
        }
        return;
    }
    Log::Warning("Animator on '" + gameObject()->name() + "': no clip has the trigger \"" + std::string(trigger) +
                 "\"; ignored");
}

void Animator::ResetTrigger(std::string_view trigger) {
    // Drops a trigger that is still waiting; a clip it has already started plays on.
    if (pending_ == trigger) pending_.clear();
}

bool Animator::Play(std::string_view name) {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) {
            Start(static_cast<int>(i));
            return true;
        }
    Log::Warning("Animator on '" + gameObject()->name() + "': no clip \"" + std::string(name) + "\"");
    return false;
}

void Animator::Stop() {
    // Some of these tweens may have ended already; ids are never reused, so an old one cannot
    // cancel a different tween.
    for (int id : tweens_) Tween::Cancel(id);
    tweens_.clear();
    playing_ = -1;
    ++serial_;
}

void Animator::Start(int clipIndex) {
    Stop();
    playing_ = clipIndex;
    // Read after Stop, which has just raised it, so the end call below carries this run's number.
    const uint64_t serial = serial_;
    const AnimatorClip& clip = clips[clipIndex];
    // Pace multiplies times, so it is the inverse of speed: at speed 2 it is 0.5, and a 0.3 s
    // track takes 0.15 s. Zero, negative, infinite and NaN speeds give 1.
    const float pace = std::isfinite(speed) && speed > 0 ? 1.0f / speed : 1.0f;
    Transform* self = transform();
    for (const AnimatorTrack& t : clip.tracks) {
        Transform* target = t.target.empty() ? self : self->Find(t.target);
        if (!target) {
            Log::Warning("Animator on '" + gameObject()->name() + "', clip " + clip.name + ": no object '" + t.target +
                         "'; that track is skipped");
            continue;
        }
        TweenHandle h;
        switch (t.property) {
            case AnimatedProperty::Scale:
                if (t.hasFrom) target->SetLocalScale(t.from);
                h = Tween::Scale(target, t.to, t.duration * pace);
                break;
            case AnimatedProperty::LocalPosition:
                if (t.hasFrom) target->SetLocalPosition(t.from);
                h = Tween::MoveLocal(target, t.to, t.duration * pace);
                break;
            case AnimatedProperty::Rotation:
                if (t.hasFrom) target->SetLocalEulerAngles(t.from);
                h = Tween::Rotate(target, t.to, t.duration * pace);
                break;
            case AnimatedProperty::AnchoredPosition: {
                auto* rt = dynamic_cast<RectTransform*>(target);
                if (!rt) {
                    Log::Warning("Animator clip " + clip.name + ": '" + t.target +
                                 "' has no RectTransform; track skipped");
                    // Continues the track loop, not the switch, so the shared settings after the
                    // switch are skipped as well.
                    continue;
                }
                // Value needs an explicit start, so without a "from" the position is read here,
                // when the clip starts and before any delay has passed.
                const glm::vec3 from = t.hasFrom ? t.from : glm::vec3(rt->anchoredPosition(), 0);
                rt->SetAnchoredPosition(glm::vec2(from));
                Ref<RectTransform> ref(rt);
                h = Tween::Value(from, t.to, t.duration * pace, [ref](const glm::vec3& v) {
                        if (RectTransform* r = ref.Get()) r->SetAnchoredPosition(glm::vec2(v));
                    }).SetLink(rt);
                break;
            }
            case AnimatedProperty::Alpha: {
                IAlphaTarget* a = AlphaTargetOf(*target->gameObject());
                if (!a) {
                    Log::Warning("Animator clip " + clip.name + ": '" + t.target +
                                 "' has nothing to fade; track skipped");
                    continue;
                }
                if (t.hasFrom) a->SetAlpha(t.from.x);
                h = Tween::Alpha(a, t.to.x, t.duration * pace);
                break;
            }
        }
        // The delay is scaled like the duration, which keeps the tracks in step with each other at
        // any speed.
        h.SetEase(t.ease).SetDelay(t.delay * pace).SetIgnoreTimeScale(ignoreTimeScale);
        if (!h.IsNull()) tweens_.push_back(h.id());
    }
    Ref<Animator> me(this);
    // Length and tracks share the same pace: a 0.5 s clip at speed 2 ends after 0.25 s, together
    // with its last track. The id joins the others, so Stop also cancels the end call and
    // disabling also holds it back.
    const TweenHandle end = Tween::DelayedCall(clip.Length() * pace,
                                               [me, clipIndex, serial] {
                                                   if (Animator* a = me.Get()) a->Finish(clipIndex, serial);
                                               })
                                .SetLink(this)
                                .SetIgnoreTimeScale(ignoreTimeScale);
    if (!end.IsNull()) tweens_.push_back(end.id());
}

void Animator::Finish(int clipIndex, uint64_t serial) {
    if (serial != serial_ || clipIndex != playing_) return;
    // The state is reset before the event is invoked, so the event's method can start another clip
    // without having it wiped on return.
    playing_ = -1;
    tweens_.clear();
    const std::string event = clips[clipIndex].event;
    if (event.empty()) return;
    if (ComponentMethods::Invoke(*gameObject(), event) == 0)
        Log::Warning("Animator on '" + gameObject()->name() + "': clip " + clips[clipIndex].name +
                     " ended but no component has \"" + event + "\"");
}

void Animator::OnEnable() {
    for (int id : tweens_) Tween::Resume(id);
    if (!pending_.empty()) {
        // Moved to a local because SetTrigger takes a view and clears pending_, which would
        // otherwise be the very text it looks at.
        const std::string trigger = std::move(pending_);
        pending_.clear();
        SetTrigger(trigger);
    }
}

void Animator::OnDisable() {
    for (int id : tweens_) Tween::Pause(id);
}

void Animator::OnDestroy() { Stop(); }

} // namespace Engine
