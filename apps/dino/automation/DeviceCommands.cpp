/*
 * Commands here change the simulated device, and two dump functions report on it and on the
 * desktop window. The factories check the words and store plain values, and the services are
 * looked up only when a command ticks or a dump is built. A service that is not the simulated one
 * makes a tap fail, but in the dump its keys are simply left out. So a script can change the
 * network or tap a notification and then read the effect from the next dump.
 */
#include "apps/dino/automation/DeviceCommands.h"

#include "apps/dino/automation/Command.h"
#include "apps/dino/automation/StateDump.h"
#include "platform/services/NetworkReachability.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAccountLogins.h"
#include "platform/services/SimulatedGallery.h"
#include "platform/services/SimulatedNotifications.h"
#include "platform/services/SimulatedVibration.h"
#include "platform/window/DesktopWindow.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace Dino {
namespace {

// Sets a process-wide state that stays until another network command or other code sets it again.
class NetworkCommand final : public Command {
public:
    explicit NetworkCommand(bool reachable) : reachable_(reachable) {}
    CommandResult Tick(CommandContext&) override {
        Engine::NetworkReachability::Set(reachable_);
        return CommandResult::Done();
    }

private:
    bool reachable_;
};

// Keeps the number as the script wrote it, counted from 1, so that the failure message quotes the
// same number.
class NotificationTapCommand final : public Command {
public:
    explicit NotificationTapCommand(size_t n) : n_(n) {}
    CommandResult Tick(CommandContext&) override {
        Engine::SimulatedNotifications* service = Engine::Services::SimulatedNotificationService();
        if (!service) return CommandResult::Fail("the notifications are not the desktop stand-in");
        // Tap counts from 0, so "tap 1" passes 0. The factory refuses 0, which keeps this unsigned
        // subtraction from wrapping to a huge index.
        if (!service->Tap(n_ - 1))
            return CommandResult::Fail("no shown notification number " + std::to_string(n_) + " to tap");
        return CommandResult::Done();
    }

private:
    size_t n_;
};

// A value outside the three modes gives "?" instead of failing the dump.
const char* ModeName(Engine::WindowMode mode) {
    switch (mode) {
        case Engine::WindowMode::Windowed: return "Windowed";
        case Engine::WindowMode::Borderless: return "Borderless";
        case Engine::WindowMode::Fullscreen: return "Fullscreen";
    }
    return "?";
}

// A missing key means the service is not simulated, while an empty list means it is but has
// nothing recorded. Checks on the dump should keep the two apart.
nlohmann::ordered_json DumpDevices() {
    nlohmann::ordered_json j;
    j["networkReachable"] = Engine::NetworkReachability::IsReachable();
    if (Engine::SimulatedNotifications* n = Engine::Services::SimulatedNotificationService()) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        // Lists notifications that are not shown yet as well, so a position in this list is not
        // necessarily the N of "notification tap N"; use `shown` to count.
        for (const Engine::LocalNotification& item : n->notifications())
            list.push_back({{"id", item.id},
                            {"channel", item.channelId},
                            {"title", item.title},
                            {"text", item.text},
                            {"data", item.data},
                            {"fireAtUnixMs", item.fireAtUnixMs},
                            {"shown", Engine::SimulatedNotifications::IsShown(item)}});
        j["notifications"] = list;
        const auto last = n->LastRespondedData();
        // Written as null when there has been no response, so the key exists whenever the service
        // is simulated.
        j["lastRespondedData"] = last ? nlohmann::ordered_json(*last) : nlohmann::ordered_json(nullptr);
    }
    if (Engine::SimulatedVibration* v = Engine::Services::SimulatedVibrationService()) j["vibrations"] = v->times();
    if (Engine::SimulatedGallery* g = Engine::Services::SimulatedGalleryService()) {
        nlohmann::ordered_json saves = nlohmann::ordered_json::array();
        for (const auto& r : g->requests())
            saves.push_back({{"album", r.album}, {"fileName", r.fileName}, {"width", r.width}, {"height", r.height}});
        j["gallerySaves"] = saves;
    }
    if (Engine::SimulatedFacebookLogin* f = Engine::Services::SimulatedFacebookService())
        j["facebookCalls"] = f->calls();
    if (Engine::SimulatedAppleSignin* a = Engine::Services::SimulatedAppleService()) j["appleCalls"] = a->calls();
    return j;
}

nlohmann::ordered_json DumpWindow() {
    const Engine::DesktopWindow* w = Engine::DesktopWindow::Current();
    // Becomes a JSON null, so the section is still present without a window.
    if (!w) return nullptr;
    // Read once, so the four numbers below belong to the same rectangle.
    const Engine::WindowRect r = w->rect();
    return {{"mode", ModeName(w->mode())},     {"x", r.x}, {"y", r.y}, {"w", r.w}, {"h", r.h},
            {"hitTest", w->hitTestSupported()}};
}

} // namespace

void AddDeviceCommands(CommandRegistry& registry, StateDump& dump) {
    registry.Add("network", "network offline|online",
                 [](const auto& args, std::string& error) -> std::unique_ptr<Command> {
                     if (args.size() == 1 && (args[0] == "offline" || args[0] == "online"))
                         return std::make_unique<NetworkCommand>(args[0] == "online");
                     error = "expected network offline|online";
                     return nullptr;
                 });
    registry.Add("notification", "notification tap N",
                 [](const auto& args, std::string& error) -> std::unique_ptr<Command> {
                     size_t n = 0;
                     if (args.size() == 2 && args[0] == "tap") {
                         const auto [end, ec] = std::from_chars(args[1].data(), args[1].data() + args[1].size(), n);
                         // from_chars takes no sign or leading space for an unsigned number, so
                         // "-1" and "+1" fail. The end test refuses "2x", and a number too large
                         // for size_t sets ec.
                         if (ec == std::errc() && end == args[1].data() + args[1].size() && n >= 1)
                             return std::make_unique<NotificationTapCommand>(n);
                     }
                     error = "expected notification tap N (1 = the oldest shown)";
                     return nullptr;
                 });
    // Registers the functions themselves, not their results, so each dump shows the device as it
    // is at that moment.
    dump.AddSection("devices", DumpDevices);
    dump.AddSection("window", DumpWindow);
}

} // namespace Dino
