#include "apps/dino/automation/AdsCommands.h"

#include "apps/dino/automation/Command.h"
#include "apps/dino/automation/StateDump.h"
#include "platform/services/InputBlock.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAdMediation.h"
#include "platform/services/TimeScaleHold.h"

#include <map>

namespace Dino {
namespace {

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

} // namespace

void AddAdsCommands(CommandRegistry& registry, StateDump& dump) {
    registry.Add("ads", "ads grant|decline|fail", [](const auto& args, std::string& error) -> std::unique_ptr<Command> {
        static const std::map<std::string, Engine::AdOutcome> outcomes = {
            {"grant", Engine::AdOutcome::Grant},
            {"decline", Engine::AdOutcome::Decline},
            {"fail", Engine::AdOutcome::Fail},
        };
        auto it = args.size() == 1 ? outcomes.find(args[0]) : outcomes.end();
        if (it == outcomes.end()) {
            error = "expected grant, decline or fail";
            return nullptr;
        }
        return std::make_unique<AdsCommand>(it->second);
    });
    dump.AddSection("ads", [] {
        nlohmann::ordered_json j = {{"inputBlocked", Engine::InputBlock::IsBlocked()},
                                    {"timeScaleHeld", Engine::TimeScaleHold::IsHeld()}};
        Engine::SimulatedAdMediation* ads = Engine::Services::SimulatedAds();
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
