/*
 * Keeps the latest view and answers each Update from a queued press or the automatic close.
 */
#include "platform/services/AdPresenter.h"

namespace Engine {

void HeadlessAdPresenter::Open(const AdView& view) {
    open_ = true;
    ++opened_;
    view_ = view;
}

AdPresenterAction HeadlessAdPresenter::Update(const AdView& view) {
    view_ = view;
    // A queued press is handed out once and wins over the automatic close, whatever canClose says.
    if (pressed_ != AdPresenterAction::None) {
        const AdPresenterAction a = pressed_;
        pressed_ = AdPresenterAction::None;
        return a;
    }
    return closeWhenAllowed_ && view.canClose ? AdPresenterAction::Close : AdPresenterAction::None;
}

void HeadlessAdPresenter::Close() { open_ = false; }

} // namespace Engine
