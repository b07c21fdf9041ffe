/*
 * Schedules and cancels local notifications through the platform's notification service, which is
 * fetched again for each use; when there is none, nothing happens. Start registers the channel
 * that CreateNotification names and records the time that GetSecondFromOpenApp measures from, so
 * both rely on Start having run.
 */
#include "framework/services/ZuSystemNotifyManager.h"

#include "framework/services/ZuLanguage.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Log.h"
#include "platform/engine/WallClock.h"
#include "platform/services/Services.h"

#include <cmath>

namespace ZuSdk {

void ZuSystemNotifyManager::Awake() {
    RegisterInstance(Engine::SecondInstance::Stay);
    Engine::DontDestroyOnLoad(transform()->root()->gameObject());
}

void ZuSystemNotifyManager::OnDestroy() { UnregisterInstance(); }

void ZuSystemNotifyManager::Start() {
    // Taken before the service check, so elapsed time also works without a notification service.
    dTimeStart = Engine::WallClock::NowUnixMs();
    std::shared_ptr<Engine::ILocalNotifications> service = Engine::Services::Notifications();
    if (!service) return;
    service->RegisterChannel({androidChannelId, kChannelName, kChannelDescription, 3});
    try {
        // A std::exception from this call is logged and goes no further, so Start still completes.
        service->CancelAll();
    } catch (const std::exception& e) {
        Engine::Log::Debug(std::string("Notifications: cancelling at start failed (") + e.what() + ")");
    }
}

void ZuSystemNotifyManager::CreateNotification(int, const std::string& title, const std::string&,
                                               const std::string& info, const std::string& data, double secondPush) {
    std::shared_ptr<Engine::ILocalNotifications> service = Engine::Services::Notifications();
    if (!service) return;
    Engine::LocalNotification n;
    n.channelId = androidChannelId;
    n.title = ZuLanguage::GetLanguageTranslation(title);
    n.text = ZuLanguage::GetLanguageTranslation(info);
    n.data = data;
    // Seconds become whole milliseconds, rounded before the cast: a secondPush of 2.0006 gives
    // 2000.6, so the notification fires 2001 ms from now.
    n.fireAtUnixMs = Engine::WallClock::NowUnixMs() + static_cast<int64_t>(std::llround(secondPush * 1000.0));
    n.autoCancel = true;
    service->Schedule(std::move(n));
}

void ZuSystemNotifyManager::RemoveAllNotification() {
    if (auto service = Engine::Services::Notifications()) service->CancelAll();
}

std::optional<std::string> ZuSystemNotifyManager::GetLastRespondedData() const {
    auto service = Engine::Services::Notifications();
    return service ? service->LastRespondedData() : std::nullopt;
}

double ZuSystemNotifyManager::GetSecondFromOpenApp() const {
    // 0 means Start has not run; without this test the result would be the seconds since 1970.
    if (dTimeStart == 0) return 0;
    return static_cast<double>(Engine::WallClock::NowUnixMs() - dTimeStart) / 1000.0;
}

} // namespace ZuSdk
