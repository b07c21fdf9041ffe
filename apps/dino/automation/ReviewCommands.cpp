/*
 * Turns the one argument of `review` into an answer when the command is built, and hands that
 * answer to the simulated review service when the command ticks. The dump section reads the answer
 * back from the same service, along with its counters. Both directions use one name table, so the
 * dump prints the same word a script would write.
 */
#include "apps/dino/automation/ReviewCommands.h"

#include "apps/dino/automation/Command.h"
#include "apps/dino/automation/StateDump.h"
#include "framework/app/ZuRateAppController.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedInAppReview.h"

#include <map>

namespace Dino {
namespace {

const std::map<std::string, Engine::ReviewAnswer>& Answers() {
    static const std::map<std::string, Engine::ReviewAnswer> answers = {
        {"ok", Engine::ReviewAnswer::Ok},
        {"unprepared", Engine::ReviewAnswer::Unprepared},
        {"error", Engine::ReviewAnswer::LaunchError},
    };
    return answers;
}

class ReviewCommand : public Command {
public:
    explicit ReviewCommand(Engine::ReviewAnswer answer) : answer_(answer) {}
    // The service is looked up here and not at build time, so a script passes its check without
    // the simulated service and fails only on reaching this line.
    CommandResult Tick(CommandContext&) override {
        Engine::SimulatedInAppReview* review = Engine::Services::SimulatedReviewService();
        if (!review) return CommandResult::Fail("review: the review service in use is not the stand-in");
        review->SetAnswer(answer_);
        return CommandResult::Done();
    }

private:
    Engine::ReviewAnswer answer_;
};

} // namespace

void AddReviewCommands(CommandRegistry& registry, StateDump& dump) {
    registry.Add("review", "review ok|unprepared|error",
                 [](const auto& args, std::string& error) -> std::unique_ptr<Command> {
                     // A wrong argument count also yields end(), so args[0] is read only when it
                     // exists and the test below covers both mistakes.
                     auto it = args.size() == 1 ? Answers().find(args[0]) : Answers().end();
                     if (it == Answers().end()) {
                         error = "expected ok, unprepared or error";
                         return nullptr;
                     }
                     return std::make_unique<ReviewCommand>(it->second);
                 });
    dump.AddSection("review", [] {
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        if (Engine::SimulatedInAppReview* review = Engine::Services::SimulatedReviewService()) {
            // The table is keyed by name, so naming an answer takes a scan; its three answers
            // differ, so at most one matches.
            for (const auto& [name, answer] : Answers())
                if (answer == review->answer()) j["answer"] = name;
            j["requests"] = review->requests();
            j["launches"] = review->launches();
            j["shown"] = review->shown();
        }
        if (const ZuSdk::ZuRateAppController* rate = ZuSdk::ZuRateAppController::Instance()) {
            j["allowShowRate"] = rate->allowShowRate;
            j["prepared"] = rate->HasPreparedReview();
        }
        return j;
    });
}

} // namespace Dino
