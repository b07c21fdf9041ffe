/*
 * Keeps one list of notifications in memory and mirrors it to a JSON file. The constructor loads
 * the list, and Schedule, CancelAll and an auto-cancelling Tap rewrite the whole file through
 * Save. Channels and the last responded data live in memory only, so they do not survive a
 * restart.
 */
#include "platform/services/SimulatedNotifications.h"

#include "platform/engine/AtomicFile.h"
#include "platform/engine/DataFolder.h"
#include "platform/engine/Log.h"
#include "platform/engine/WallClock.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Engine {
namespace {

constexpr const char* kFileName = "notifications.json";

nlohmann::json ToJson(const LocalNotification& n) {
    return {{"id", n.id},     {"channelId", n.channelId},       {"title", n.title},          {"text", n.text},
            {"data", n.data}, {"fireAtUnixMs", n.fireAtUnixMs}, {"autoCancel", n.autoCancel}};
}

LocalNotification FromJson(const nlohmann::json& j) {
    LocalNotification n;
    // A missing key falls back to the default given here, while a value of the wrong type throws
    // and is caught by the constructor.
    n.id = j.value("id", 0);
    n.channelId = j.value("channelId", std::string());
    n.title = j.value("title", std::string());
    n.text = j.value("text", std::string());
    n.data = j.value("data", std::string());
    n.fireAtUnixMs = j.value("fireAtUnixMs", int64_t{0});
    n.autoCancel = j.value("autoCancel", true);
    return n;
}

} // namespace

SimulatedNotifications::SimulatedNotifications(std::filesystem::path file)
    : file_(file.empty() ? DataFolder::File(kFileName) : std::move(file)) {
    const std::optional<std::string> text = ReadFile(file_);
    // Without a readable text the list stays empty and ids start at 1.
    if (!text) return;
    try {
        const nlohmann::json j = nlohmann::json::parse(*text);
        for (const auto& item : j.at("notifications")) list_.push_back(FromJson(item));
        // New ids continue above the highest one kept: ids 3 and 7 in the file make the next one
        // 8.
        for (const auto& n : list_) nextId_ = std::max(nextId_, n.id + 1);
    } catch (const std::exception& e) {
        Log::Warning("Notifications: " + file_.string() + " does not read (" + e.what() + "); starting with none");
        // Drops the items read before the failing one too, so a file counts as a whole or not at
        // all.
        list_.clear();
    }
}

void SimulatedNotifications::Save() const {
    nlohmann::json items = nlohmann::json::array();
    for (const auto& n : list_) items.push_back(ToJson(n));
    const nlohmann::json j = {{"notifications", items}};
    if (auto result = WriteFileAtomic(file_, j.dump(2) + "\n"); !result)
        Log::Warning("Notifications: not kept (" + result.message + ")");
}

void SimulatedNotifications::RegisterChannel(const NotificationChannel& channel) {
    auto it = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channel.id; });
    if (it == channels_.end())
        channels_.push_back(channel);
    else
        *it = channel;
    Log::Debug("Notifications: channel '" + channel.id + "' (" + channel.name + ")");
}

int SimulatedNotifications::Schedule(LocalNotification notification) {
    // Replaces whatever id the caller filled in. CancelAll does not reset the counter, so ids are
    // not reused within a run.
    notification.id = nextId_++;
    Log::Debug("Notifications: #" + std::to_string(notification.id) + " '" + notification.title + "' at " +
               std::to_string(notification.fireAtUnixMs / 1000));
    list_.push_back(std::move(notification));
    Save();
    return list_.back().id;
}

void SimulatedNotifications::CancelAll() {
    Log::Debug("Notifications: all cancelled (" + std::to_string(list_.size()) + ")");
    list_.clear();
    Save();
}

bool SimulatedNotifications::IsShown(const LocalNotification& n) { return WallClock::NowUnixMs() >= n.fireAtUnixMs; }

bool SimulatedNotifications::Tap(size_t n) {
    size_t seen = 0;
    for (auto it = list_.begin(); it != list_.end(); ++it) {
        if (!IsShown(*it)) continue;
        // Only shown entries are counted: with shown, waiting, shown in the list, n = 1 picks the
        // third.
        if (seen++ != n) continue;
        Log::Debug("Notifications: #" + std::to_string(it->id) + " tapped");
        if (it->data.empty())
            lastResponded_.reset();
        else
            lastResponded_ = it->data;
        if (it->autoCancel) {
            // Erasing invalidates `it`, so the data is copied out above and the loop is left right
            // after. A notification without autoCancel stays and can be tapped again.
            list_.erase(it);
            Save();
        }
        return true;
    }
    return false;
}

} // namespace Engine
