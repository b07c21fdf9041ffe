/*
 * StartCountDown arms the count, and Update lowers the time each frame until it passes the end
 * value, then calls back and refreshes the labels.
 */
#include "sdk/common/TextCountDown.h"

#include "platform/engine/Time.h"

#include <string>

namespace KelvoCommon {

void TextCountDown::StartCountDown(int fromValue, int toValue, std::function<void()> onFinish) {
    from = static_cast<float>(fromValue);
    to = static_cast<float>(toValue);
    actionFinish = std::move(onFinish);
    time = from;
    running = true;
}

void TextCountDown::Update() {
    if (!running) return;
    time -= Engine::Time::deltaTime();
    if (time < to) {
        time = to;
        // Ended before the callback, so a callback that starts a new count keeps it running.
        running = false;
        if (actionFinish) {
            // Calls a copy, because a callback that starts a new count assigns actionFinish while
            // it is still running.
            const std::function<void()> finish = actionFinish;
            finish();
        }
    }
    // After a callback that restarts from 5, this already shows 5.
    Display();
}

void TextCountDown::Display() {
    const std::string shown = std::to_string(static_cast<long long>(time));
    if (Engine::Text* label = textTarget.Get()) label->SetText(shown);
    if (Engine::Text* label = textMeshTarget.Get()) label->SetText(shown);
}

} // namespace KelvoCommon
