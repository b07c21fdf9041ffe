/*
 * Applies the start options that must be in place before scenes load, and reports how the start
 * went. Install checks the options, then sets up device facts, clock, scene fields and a listener
 * that records scene loads. The dump sections read that record together with the flags of the SDK
 * classes and the journal's counts. Reset clears the record and undoes the clock, certificate,
 * device and link settings, so another run in the same process starts afresh.
 */
#include "apps/dino/StartFlow.h"

#include "apps/dino/SceneFields.h"
#include "framework/app/ZuGameConfig.h"
#include "framework/services/ZuCommon.h"
#include "platform/engine/Journal.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/WallClock.h"
#include "platform/net/TrustedCa.h"
#include "platform/services/AppInfo.h"
#include "platform/services/DeviceInfo.h"
#include "sdk/KelvoSdk.h"
#include "sdk/SplashScene.h"

namespace Dino {
namespace {

// clockRuns notes that Install took over the wall clock, so that Reset gives it back only in that
// case.
struct State {
    std::vector<std::string> sceneLoads;
    bool clockRuns = false;
};

State& S() {
    static State s;
    return s;
}

// Starts from the present facts, so keys that are not given keep their values. Version and package
// id go to AppInfo at once; the other facts are gathered and set together at the end.
void ApplyDevice(const std::vector<std::pair<std::string, std::string>>& values) {
    Engine::DeviceFacts facts = Engine::DeviceInfo::Get();
    for (const auto& [key, value] : values) {
        if (key == "memoryMB")
            facts.memoryMB = std::stoi(value);
        else if (key == "refreshRate")
            facts.refreshRate = std::stoi(value);
        else if (key == "model")
            facts.model = value;
        else if (key == "deviceId")
            facts.deviceId = value;
        else if (key == "appVersion")
            Engine::AppInfo::SetVersion(value);
        else if (key == "packageId")
            Engine::AppInfo::SetIdentifier(value);
    }
    Engine::DeviceInfo::Set(std::move(facts));
}

} // namespace

// The two steps that can fail come first, so a false return leaves device facts, clock and scene
// listeners untouched.
bool StartFlow::Install(const AppOptions& options, std::string& error) {
    if (!SceneFields::Check(options.sceneFields, error)) return false;
    if (!options.caFile.empty() && !Engine::TrustedCa::SetExtraCaFile(options.caFile, &error)) {
        error = "--ca-file " + options.caFile.string() + ": " + error;
        return false;
    }
    ApplyDevice(options.deviceValues);
    if (options.nowUnixMs) {
        Engine::WallClock::FollowFrameTime(*options.nowUnixMs);
        S().clockRuns = true;
    }
    SceneFields::Install(options.sceneFields);
    // Names are added in load order, and a scene loaded twice appears twice.
    Engine::SceneManager::AddSceneLoadedListener([](Engine::Scene& scene) { S().sceneLoads.push_back(scene.name()); });
    return true;
}

// Replaces the opener with one that only logs the link and answers true, so callers go on as if it
// had been opened.
void StartFlow::RecordLinks() {
    ZuSdk::ZuCommon::SetLinkOpener([](const std::string& url) {
        Engine::Log::Info("link (not opened in a headless run): " + url);
        return true;
    });
}

const std::vector<std::string>& StartFlow::SceneLoads() { return S().sceneLoads; }

void StartFlow::AddDumpSections(StateDump& dump) {
    dump.AddSection("flow", [] {
        using ZuSdk::ZuGameConfig;
        nlohmann::ordered_json config = {
            {"present", ZuGameConfig::instance != nullptr}, {"quanlityLevel", ZuGameConfig::quanlityLevel},
            {"shadowOn", ZuGameConfig::shadowOn},           {"simplyMesh", ZuGameConfig::simplyMesh},
            {"timeInstall", ZuGameConfig::timeInstall},     {"isInitialized", ZuGameConfig::isInitialized},
            {"isFistOpen", ZuGameConfig::isFistOpen},       {"isFistToday", ZuGameConfig::isFistToday},
            {"userSessionID", ZuGameConfig::userSessionID}};
        // These two fields belong to the object, unlike the static ones above, so they are dumped
        // only while an instance exists.
        if (ZuGameConfig* live = ZuGameConfig::instance) {
            config["isDeveloper"] = live->isDeveloper;
            config["noticeShown"] = live->noticeShown;
        }
        return nlohmann::ordered_json{{"sceneLoads", S().sceneLoads},
                                      {"isInitialized",
                                       {{"SplashScene", Kelvo::SplashScene::isInitialized},
                                        {"KelvoSdk", Kelvo::KelvoSdk::isInitialized},
                                        {"ZuGameConfig", ZuGameConfig::isInitialized}}},
                                      {"ZuGameConfig", std::move(config)}};
    });
    dump.AddSection("journal", [] {
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        // Creates the four kinds up front, so a reader finds an empty object instead of a missing
        // key when nothing was counted.
        for (const char* kind : {"ad", "sound", "event", "link"}) j[kind] = nlohmann::ordered_json::object();
        for (const auto& [kind, byName] : Engine::Journal::All())
            for (const auto& [name, count] : byName) j[kind][name] = count;
        return j;
    });
}

// The clock flag has to be read before the state is replaced, because the new State sets it back
// to false.
void StartFlow::Reset() {
    if (S().clockRuns) Engine::WallClock::Reset();
    S() = State{};
    Engine::Journal::Reset();
    Engine::TrustedCa::Reset();
    Engine::DeviceInfo::Reset();
    ZuSdk::ZuCommon::SetLinkOpener({});
}

} // namespace Dino
