#pragma once
// ILocalNotifications: what the framework needs from the device's local-notification service.
// SimulatedNotifications stands in for it; a real service's adapter replaces it through
// Services::SetNotifications. Times are Unix milliseconds of the wall clock. Main thread only.

#include <cstdint>
#include <optional>
#include <string>

namespace Engine {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3; // the platform's "default" importance
};

struct LocalNotification {
    int id = 0; // given by Schedule
    std::string channelId;
    std::string title;
    std::string text;
    std::string data; // handed back to the app when the player opens it by this one; may be empty
    int64_t fireAtUnixMs = 0;
    bool autoCancel = true; // closes itself when tapped
};

class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;
    // Creating a channel that exists again only updates its texts.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Schedules one notification and answers its id; equal notifications are separate ones.
    virtual int Schedule(LocalNotification notification) = 0;
    // Cancels every notification, shown or scheduled.
    virtual void CancelAll() = 0;
    // The data of the notification the player opened the app with last; nullopt when none
    // (or it carried no data).
    virtual std::optional<std::string> LastRespondedData() const = 0;
};

} // namespace Engine
