/*
 * Each script line is turned into a command object by the factory, which checks the words and
 * keeps the parsed enum values, so Tick never sees raw text. Both command classes and the dump
 * section fetch the simulated SDK through Engine::Services when they run, not when the script is
 * read. The one command only scripts an outcome, while the other is a small state machine that is
 * ticked until the SDK is initialised and the ad loaded. The dump section reads the same SDK, so a
 * script can stage an ad and then check it.
 */
#include "apps/dino/automation/AdsCommands.h"

#include "apps/dino/automation/Command.h"
#include "apps/dino/automation/StateDump.h"
#include "platform/engine/InputBlock.h"
#include "platform/engine/Time.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAdMediation.h"
#include "platform/services/TimeScaleHold.h"

#include <map>

namespace Dino {
namespace {

// Fails at run time, not at build time, when the simulated SDK is not in use, because the service
// is looked up in Tick.
class AdsCommand : public Command {
public:
    explicit AdsCommand(Engine::AdOutcome outcome) : outcome_(outcome) {}
    CommandResult Tick(CommandContext&) override {
        Engine::SimulatedAdMediation* ads = Engine::Services::SimulatedAds();
        if (!ads) return CommandResult::Fail("ads: the ad mediation SDK in use is not the simulated one");
        ads->Script(outcome_);
        return CommandResult::Done();
    }

private:
    Engine::AdOutcome outcome_;
};

// The simulated SDK takes any key; the real one is a secret of the build and stays unused here.
constexpr const char* kAutomationKey = "automation";
// One budget of unscaled seconds for initialising and loading together: 20 s of initialising
// leaves 10 s for the load.
constexpr double kShowTimeout = 30;

// The format is part of the name, so interstitial and rewarded test ads use separate units.
std::string AutomationUnit(Engine::AdFormat format) { return std::string("automation-") + Engine::ToString(format); }

// Holds no stage variable: each tick asks the SDK how far it is and takes the next step, so it
// also works when the game has already initialised the SDK.
class AdsShowCommand : public Command {
public:
    AdsShowCommand(Engine::AdFormat format, std::string placement)
        : format_(format), placement_(std::move(placement)) {}
    CommandResult Tick(CommandContext&) override {
        Engine::SimulatedAdMediation* ads = Engine::Services::SimulatedAds();
        if (!ads) return CommandResult::Fail("ads: the ad mediation SDK in use is not the simulated one");
        // Checked on each tick, so an ad the game opens while this one is still loading also fails
        // the command.
        if (ads->IsShowing()) return CommandResult::Fail("ads show: an ad is already up");
        // Unscaled time keeps the timeout running when the game's time scale is zero.
        waited_ += Engine::Time::unscaledDeltaTime();
        if (waited_ > kShowTimeout)
            return CommandResult::Fail(ads->IsInitialized() ? "ads show: the ad did not load in time"
                                                            : "ads show: the SDK did not initialise in time");
        const std::string unit = AutomationUnit(format_);
        if (!ads->IsInitialized()) {
            ads->Initialize(kAutomationKey); // no effect while the game's own start-up is under way
            return CommandResult::Running();
        }
        if (!ads->IsReady(format_, unit)) {
            ads->Load(format_, unit); // no effect while loading; after a miss, loads again
            return CommandResult::Running();
        }
        ads->Show(format_, unit, placement_);
        return CommandResult::Done();
    }

private:
    Engine::AdFormat format_;
    std::string placement_;
    double waited_ = 0;
};

} // namespace

void AddAdsCommands(CommandRegistry& registry, StateDump& dump) {
    registry.Add("ads", "ads grant|decline|fail | ads show interstitial|rewarded PLACEMENT",
                 [](const auto& args, std::string& error) -> std::unique_ptr<Command> {
                     if (!args.empty() && args[0] == "show") {
                         static const std::map<std::string, Engine::AdFormat> formats = {
                             {"interstitial", Engine::AdFormat::Interstitial},
                             {"rewarded", Engine::AdFormat::Rewarded},
                         };
                         // The size test comes first so that args[1] is not read from a short
                         // list; a found format therefore also proves that args[2] exists.
                         auto it = args.size() == 3 ? formats.find(args[1]) : formats.end();
                         if (it == formats.end() || args[2].empty()) {
                             error = "expected ads show interstitial|rewarded PLACEMENT";
                             return nullptr;
                         }
                         return std::make_unique<AdsShowCommand>(it->second, args[2]);
                     }
                     static const std::map<std::string, Engine::AdOutcome> outcomes = {
                         {"grant", Engine::AdOutcome::Grant},
                         {"decline", Engine::AdOutcome::Decline},
                         {"fail", Engine::AdOutcome::Fail},
                     };
                     // Exactly one word is accepted, so "ads grant now" is an error just as a bare
                     // "ads" is.
                     auto it = args.size() == 1 ? outcomes.find(args[0]) : outcomes.end();
                     if (it == outcomes.end()) {
                         error = "expected grant, decline, fail or show";
                         return nullptr;
                     }
                     return std::make_unique<AdsCommand>(it->second);
                 });
    dump.AddSection("ads", [] {
        nlohmann::ordered_json j = {{"inputBlocked", Engine::InputBlock::IsBlocked()},
                                    {"timeScaleHeld", Engine::TimeScaleHold::IsHeld()}};
        Engine::SimulatedAdMediation* ads = Engine::Services::SimulatedAds();
        // Without the simulated SDK the section has just the two block flags; with it, "showing"
        // is present and is null while no ad is up.
        if (!ads) return j;
        j["scripted"] = ads->ScriptedCount();
        if (auto view = ads->CurrentView())
            j["showing"] = {{"format", Engine::ToString(view->format)},
                            {"placement", view->placement},
                            {"secondsLeft", view->secondsLeft},
                            {"canClose", view->canClose}};
        else
            j["showing"] = nullptr;
        return j;
    });
}

} // namespace Dino
