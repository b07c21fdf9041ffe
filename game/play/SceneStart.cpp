/*
 * Runs the start-up screen: Start hands over the rating addresses, empties the progress bar and
 * launches the StartUp sequence. That sequence waits for the user data and the game config, fills
 * the bar over a fixed time and only then requests the next scene, so the bar shows elapsed time
 * and not loading work. DoesSceneExist and ResetDataAll stand apart from this sequence.
 */
#include "game/play/SceneStart.h"
#include "game/play/GameNames.h"

#include "framework/app/ZuGameConfig.h"
#include "framework/app/ZuRateAppController.h"
#include "game/data/DatabaseController.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Time.h"
#include "sdk/KelvoAdsSdk.h"
#include "sdk/KelvoConfig.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace Dino {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal takes no end for b and would read past a shorter
    // one.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

bool SceneStart::DoesSceneExist(std::string_view name) {
    if (name.empty()) return false;
    std::error_code ec;
    // If the folder cannot be opened, ec takes the error and the loop has no entries, so the
    // result is false.
    for (const auto& entry : std::filesystem::directory_iterator(Engine::Resources::Root() / "Scenes", ec)) {
        if (!entry.is_regular_file(ec) || entry.path().extension() != ".json") continue;
        if (SameIgnoringCase(entry.path().stem().string(), name)) return true;
    }
    return false;
}

void SceneStart::ResetDataAll() {
    Engine::Settings::SetInt(SettingKeys::TutIndex, 0);
    Engine::Settings::SetInt(SettingKeys::TutBooster, 0);
    Engine::Settings::SetInt(SettingKeys::TutUpgrade, 0);
    Engine::Settings::SetString(SettingKeys::TutMoney, "");
    Engine::Settings::Save();
}

void SceneStart::Start() {
    HandRatingAddresses();
    SetFill(0);
    StartSequence(StartUp());
}

void SceneStart::HandRatingAddresses() {
    ZuSdk::ZuRateAppController* rate = ZuSdk::ZuRateAppController::Instance();
    if (!rate) return;
    const Kelvo::KelvoConfig& config = Kelvo::KelvoConfig::CONFIG;
    // An empty address in the config leaves the controller's own value in place.
    if (!config.feedbackUrl.empty()) rate->urlBase = config.feedbackUrl;
    if (!config.storeUrl.empty()) rate->storeUrl = config.storeUrl;
}

void SceneStart::SetFill(float amount) {
    if (Engine::Image* bar = imgProgress.Get()) bar->fillAmount = amount;
}

Engine::Sequence SceneStart::StartUp() {
    co_await Engine::EndOfFrame{};
    co_await Engine::WaitUntil{[] { return DatabaseController::_user != nullptr; }};
    // Both waits must come before the lines below, which read the user's removeAds and the
    // config's isDeveloper.
    co_await Engine::WaitUntil{[] { return ZuSdk::ZuGameConfig::instance && ZuSdk::ZuGameConfig::isInitialized; }};
    Kelvo::KelvoAdsSdk::_isRemoveAds = DatabaseController::_user && DatabaseController::_user->removeAds;
    if (ZuSdk::ZuGameConfig::instance && ZuSdk::ZuGameConfig::instance->isDeveloper) Kelvo::KelvoAdsSdk::SetDevelop();

    // The condition groups as (first open or ads removed), so either one selects
    // kFillFirstSeconds.
    fillSeconds =
        ZuSdk::ZuGameConfig::isFistOpen || Kelvo::KelvoAdsSdk::_isRemoveAds ? kFillFirstSeconds : kFillSeconds;
    for (float elapsed = 0; elapsed < fillSeconds;) {
        co_await Engine::NextFrame{};
        elapsed += Engine::Time::deltaTime();
        SetFill(std::min(1.0f, elapsed / fillSeconds));
    }
    SetFill(1);
    co_await Engine::WaitUntil{[this] {
        // A missing bar counts as full, so start-up still goes on without one.
        const Engine::Image* bar = imgProgress.Get();
        return !bar || bar->fillAmount >= 0.99f;
    }};
    loadRequested = true;
    // Held for the rest of the sequence, which keeps the plain pointer below valid during the
    // wait.
    const auto load = Engine::SceneManager::LoadSceneAsync(sceneName);
    // Captures a plain pointer: GCC 12 may destroy a co_await temporary's captured shared_ptr twice.
    const Engine::SceneLoad* status = load.get();
    co_await Engine::WaitUntil{[status] { return !status || status->isDone || status->failed; }};
}

} // namespace Dino
