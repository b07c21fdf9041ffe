#pragma once
// ZuSystemNotifyManager: local notifications through Engine::Services::Notifications().
//
//   ZuSystemNotifyManager::Instance()->CreateNotification(0, "GIFT_TITLE", "", "GIFT_INFO", "gift", 3600);
//
// At Start it notes the start time, registers its channel (androidChannelId, "ZU Channel 1",
// "Generic notifications", default importance) and cancels every notification, shown or
// scheduled. Titles and texts are term keys, translated when the notification is made (see
// ZuLanguage). Each call schedules its own notification, equal ones included.
//
// Its object survives scene loads. The first to wake is Instance(); a later one stays,
// unregistered (each survives and keeps its own channel).

#include "platform/engine/Component.h"
#include "platform/engine/ServiceInstance.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ZuSdk {

class ZuSystemNotifyManager : public Engine::Behaviour, public Engine::ServiceInstance<ZuSystemNotifyManager> {
public:
    std::string androidChannelId = "zusdk_channel_1";
    std::string iosKey = "zusdk"; // kept for the other platform's service; unused here
    int64_t dTimeStart = 0;       // wall clock at Start, Unix milliseconds

    template <class B>
    static void Reflect(B& b) {
        b.Field("androidChannelId", &ZuSystemNotifyManager::androidChannelId)
            .Field("iosKey", &ZuSystemNotifyManager::iosKey);
    }

    // Fires `secondPush` seconds from now with the translated `title` and `info`; `data`, when
    // not empty, comes back through GetLastRespondedData once the player opens it. `index` and
    // `subTitle` do not change the notification.
    void CreateNotification(int index, const std::string& title, const std::string& subTitle, const std::string& info,
                            const std::string& data, double secondPush);
    void RemoveAllNotification();
    std::optional<std::string> GetLastRespondedData() const;
    // Seconds since Start (0 before it).
    double GetSecondFromOpenApp() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static constexpr const char* kChannelName = "ZU Channel 1";
    static constexpr const char* kChannelDescription = "Generic notifications";
};

} // namespace ZuSdk
