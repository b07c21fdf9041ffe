#pragma once
// SimulatedNotifications: the desktop and test stand-in for local notifications. Scheduled
// notifications are kept in the data folder ("notifications.json", replaced atomically), so
// they outlive the process as a phone's would; a notification is "shown" once the wall clock
// passes its time. Tap(n) plays the player tapping one: its data becomes the last responded
// data and, when it closes itself, it goes away. Every call is written to the log.

#include "platform/services/LocalNotifications.h"

#include <filesystem>
#include <vector>

namespace Engine {

class SimulatedNotifications final : public ILocalNotifications {
public:
    // Reads the notifications kept in `file` (default: the data folder's); an unreadable file is
    // logged and read as none.
    explicit SimulatedNotifications(std::filesystem::path file = {});

    void RegisterChannel(const NotificationChannel& channel) override;
    int Schedule(LocalNotification notification) override;
    void CancelAll() override;
    std::optional<std::string> LastRespondedData() const override { return lastResponded_; }

    // Taps the n-th notification (0 = the oldest) that is shown; false when there is none.
    bool Tap(size_t n);
    // Scheduled and shown notifications, oldest first.
    const std::vector<LocalNotification>& notifications() const { return list_; }
    const std::vector<NotificationChannel>& channels() const { return channels_; }
    // Whether the wall clock has reached the notification's time.
    static bool IsShown(const LocalNotification& n);
    const std::filesystem::path& file() const { return file_; }

private:
    void Save() const;

    std::filesystem::path file_;
    std::vector<LocalNotification> list_;
    std::vector<NotificationChannel> channels_;
    std::optional<std::string> lastResponded_;
    int nextId_ = 1;
};

} // namespace Engine
