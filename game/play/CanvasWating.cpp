/*
 * Runs the cover's fill as a single tween whose id is kept in tween_, with 0 for none. Showing
 * cancels the old fill first, while hiding leaves that to OnDisable, so deactivating the object by
 * other means stops the fill too.
 */
#include "game/play/CanvasWating.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"

namespace Dino {

void CanvasWating::FakeWaiting(float time) {
    Engine::Tween::Cancel(tween_);
    tween_ = 0;
    gameObject()->SetActive(true);
    Engine::Image* progress = imgProgress.Get();
    if (!progress) return;
    // Written as a negation so that a NaN time also fills at once.
    if (!(time > 0)) {
        progress->fillAmount = 1;
        return;
    }
    progress->fillAmount = 0;
    // The last frame of a tween lands exactly on its end value.
    tween_ = Engine::Tween::Value(0.0f, 1.0f, time,
                                  [img = imgProgress](float v) {
                                      if (Engine::Image* i = img.Get()) i->fillAmount = v;
                                  })
                 .SetIgnoreTimeScale()
                 .SetLink(this)
                 .id();
}

void CanvasWating::Hide() { gameObject()->SetActive(false); }

bool CanvasWating::IsShow() const { return gameObject()->activeSelf(); }

void CanvasWating::OnDisable() {
    Engine::Tween::Cancel(tween_);
    tween_ = 0;
}

} // namespace Dino
