/*
 * Lets tests run a ZuGameConfig without outside effects: opened links are collected, interface
 * sounds go nowhere and the clock starts at a fixed day. SetUp adds this on top of the layer
 * fixture, and TearDown resets shared services before that fixture ends. A test calls MakeConfig,
 * changes fields if needed, runs a frame, and then reads links or Events.
 */
#pragma once
// A runtime with a layer controller (the shipped LPopup template) and helpers to make a
// ZuGameConfig with its collector, pin the wall clock and read the recorded events.

#include "framework/app/FrameworkAppTypes.h"
#include "framework/app/ZuAnalytics.h"
#include "framework/app/ZuGameConfig.h"
#include "framework/services/ZuCommon.h"
#include "framework/services/ZuLanguage.h"
#include "framework/ui/ZuUiSound.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Journal.h"
#include "platform/engine/QualitySettings.h"
#include "platform/engine/Settings.h"
#include "platform/net/TrustedCa.h"
#include "platform/services/AppInfo.h"
#include "platform/services/DeviceInfo.h"
#include "tests/framework/ui/LayerFixture.h"
#include "tests/support/UtcTime.h"

#include <ctime>
#include <string>
#include <vector>

namespace ZuSdk::AppTest {

using TestSupport::UtcMs;

class ConfigFixture : public LayerTest::LayerFixture {
protected:
    void SetUp() override {
        LayerFixture::SetUp();
        RegisterFrameworkAppTypes();
        Engine::Journal::Reset();
        UiSound::SetPlayer([](const std::string&) {});
        ZuLanguage::Reset();
        // The lambda holds this fixture's address, so TearDown has to replace the opener before
        // the fixture is gone.
        ZuCommon::SetLinkOpener([this](const std::string& url) {
            links.push_back(url);
            return true;
        });
        Engine::AppInfo::SetVersion("1.4");
        Engine::WallClock::Pin(UtcMs(2026, 3, 10));
        Frames(1);
    }
    void TearDown() override {
        ZuCommon::SetLinkOpener({});
        UiSound::SetPlayer(nullptr);
        Engine::DeviceInfo::Reset();
        Engine::QualitySettings::Reset();
        Engine::TrustedCa::Reset();
        Engine::AppInfo::SetVersion("1.0");
        LayerFixture::TearDown();
    }

    // A configuration on its own object; Start runs on the next frame.
    ZuGameConfig* MakeConfig(const std::string& urlCheck = "", bool developer = false, bool collector = true) {
        auto* go = Engine::GameObject::Create("ZuGameConfig");
        ZuGameConfig* config = go->AddComponent<ZuGameConfig>();
        config->urlCheck = urlCheck;
        config->isDeveloper = developer;
        // Without a collector zuAnalystics is not set here, and Events returns an empty list.
        if (collector) config->zuAnalystics = go->AddComponent<ZuAnalytics>();
        return config;
    }

    static void SetMemory(int memoryMB, int refreshRate = 60) {
        // Starts from the current facts, so the others keep their values; the refresh rate,
        // however, goes back to 60 unless it is passed.
        Engine::DeviceFacts facts = Engine::DeviceInfo::Get();
        facts.memoryMB = memoryMB;
        facts.refreshRate = refreshRate;
        Engine::DeviceInfo::Set(facts);
    }

    // "name k=v k=v", one line per recorded event.
    static std::vector<std::string> Events(const ZuGameConfig* config) {
        std::vector<std::string> out;
        if (!config || !config->zuAnalystics) return out;
        for (const ZuAnalyticsEvent& e : config->zuAnalystics->events) {
            std::string line = e.eventName;
            // Parameters are a flat list of name, value, name, value; a last name without a value
            // is skipped. Values are printed as JSON, so the number 3 gives "k=3" and text keeps
            // its quotes.
            for (size_t i = 0; i + 1 < e.parameters.size(); i += 2)
                line += " " + ToJson(e.parameters[i]).get<std::string>() + "=" + ToJson(e.parameters[i + 1]).dump();
            out.push_back(line);
        }
        return out;
    }

    std::vector<std::string> links;
};

} // namespace ZuSdk::AppTest
