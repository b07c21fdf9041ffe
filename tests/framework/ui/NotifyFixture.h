#pragma once
// A runtime with the shipped toast manager (the template the game installs), texts shown in
// English, and helpers that run frames while watching what the toasts show.

#include "framework/services/ZuLanguage.h"
#include "framework/ui/FrameworkUiTypes.h"
#include "framework/ui/ZuNotifyController.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "tests/support/EngineFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace ZuSdk::NotifyTest {

class NotifyFixture : public EngineTest::EngineFixture {
public:
    void SetUp() override {
        Engine::RegisterRenderTypes();
        Engine::RegisterUiTypes();
        RegisterFrameworkUiTypes();
        EngineFixture::SetUp();
        ZuLanguage::Reset();
        ZuLanguage::SetCurrentLanguage("English");
        toasts = CreateManager();
        ASSERT_NE(toasts, nullptr);
    }
    void TearDown() override {
        ZuLanguage::Reset();
        EngineFixture::TearDown();
    }

    static ZuNotifyController* CreateManager() {
        auto tmpl = Engine::Resources::Load<Engine::Template>("UI/Notify/ZuNotifyController");
        if (!tmpl) return nullptr;
        Engine::GameObject* go = Engine::Instantiate(*tmpl);
        return go ? go->GetComponent<ZuNotifyController>() : nullptr;
    }

    ZuNotifyItem* View(size_t i) const { return i < toasts->notis.size() ? toasts->notis[i].Get() : nullptr; }

    // Runs frames until `done` holds (at most `limit` seconds of frame time); the seconds it took.
    double RunUntil(const std::function<bool()>& done, double limit = 30) {
        const double start = Engine::Time::unscaledTime();
        while (!done() && Engine::Time::unscaledTime() - start < limit) Frames(1);
        return Engine::Time::unscaledTime() - start;
    }

    // Runs until every view is idle, noting each message as it comes on screen (view:content).
    std::vector<std::string> ShownUntilIdle(double limit = 60) {
        std::vector<std::string> shown;
        std::vector<std::string> last;
        const auto note = [&] {
            last.resize(toasts->notis.size());
            for (size_t i = 0; i < toasts->notis.size(); ++i) {
                const ZuNotifyItem* v = View(i);
                if (!v || !v->gameObject()->activeSelf()) {
                    last[i].clear();
                    continue;
                }
                const std::string now = std::to_string(i) + ":" + v->currentItem.content;
                if (now != last[i]) shown.push_back(now);
                last[i] = now;
            }
        };
        const auto idle = [&] {
            for (const auto& ref : toasts->notis)
                if (ref && ref->gameObject()->activeSelf()) return false;
            return true;
        };
        note();
        const double start = Engine::Time::unscaledTime();
        while (!idle() && Engine::Time::unscaledTime() - start < limit) {
            Frames(1);
            note();
        }
        return shown;
    }

    ZuNotifyController* toasts = nullptr;
};

} // namespace ZuSdk::NotifyTest
