/*
 * Compares the model on the preview stage with an expected ID, animation and colouring, and words
 * a mismatch as a message. BuildStageExpect validates the arguments and makes a StageCheck, whose
 * tick calls CheckStage and finishes at once, so it does not wait for a model to appear or an
 * animation to change. An id of 0 stands for an empty stage.
 */
#include "apps/dino/automation/StageCommands.h"

#include "game/play/ShopAreaController.h"
#include "game/play/SubCharactor.h"
#include "platform/engine/GameObject.h"

#include <charconv>

namespace Dino {
namespace {

class StageCheck : public Command {
public:
    StageCheck(int id, std::string anim, bool grey) : id_(id), anim_(std::move(anim)), grey_(grey) {}
    CommandResult Tick(CommandContext&) override {
        std::string failure = CheckStage(id_, anim_, grey_);
        return failure.empty() ? CommandResult::Done() : CommandResult::Fail(std::move(failure));
    }

private:
    int id_;
    std::string anim_;
    bool grey_;
};

// What the stage shows, for the failure message.
std::string Describe(const SubCharactor& model) {
    const Engine::SkeletonAnimation* skeleton = model._skeAnim.Get();
    if (!skeleton) return std::to_string(model.id) + " without a skeleton";
    return std::to_string(model.id) + " " + std::string(skeleton->CurrentAnimation(0)) + " " +
           (skeleton->HasMaterialOverride() ? "grey" : "colour");
}

} // namespace

std::string CheckStage(int id, const std::string& anim, bool grey) {
    ShopAreaController* shop = ShopAreaController::Instance();
    // Comes before the id 0 case, so expecting none also fails in a scene without a stage.
    if (!shop) return "the scene has no preview stage";
    const SubCharactor* model = shop->subDinoUnlock.Get();
    // A model counts only while the player could see it: on a shown stage.
    if (model && !model->gameObject()->activeInHierarchy()) model = nullptr;
    if (id == 0) return model ? "the stage shows " + Describe(*model) + ", expected none" : "";
    if (!model) return "the stage is empty";
    const Engine::SkeletonAnimation* skeleton = model->_skeAnim.Get();
    // All three must agree, and a model without a skeleton does not match. With 1001 playing idle
    // in colour, expecting 1001 idle grey reports "the stage shows 1001 idle colour, expected 1001
    // idle grey".
    const bool same =
        model->id == id && skeleton && skeleton->CurrentAnimation(0) == anim && skeleton->HasMaterialOverride() == grey;
    if (same) return "";
    return "the stage shows " + Describe(*model) + ", expected " + std::to_string(id) + " " + anim + " " +
           (grey ? "grey" : "colour");
}

std::unique_ptr<Command> BuildStageExpect(const std::vector<std::string>& args, std::string& error) {
    if (args.empty() || args[0] != "stage") return nullptr;
    if (args.size() == 2 && args[1] == "none") return std::make_unique<StageCheck>(0, "", false);
    int id = 0;
    if (args.size() == 4) {
        const char* end = args[1].data() + args[1].size();
        const auto [p, ec] = std::from_chars(args[1].data(), end, id);
        // 0 is refused because CheckStage would take it as an empty stage, and 1001x because
        // parsing stops before the end.
        const bool idOk = ec == std::errc() && p == end && id > 0;
        if (idOk && !args[2].empty() && (args[3] == "grey" || args[3] == "colour"))
            return std::make_unique<StageCheck>(id, args[2], args[3] == "grey");
    }
    error = "expected: expect stage ID ANIM grey|colour | expect stage none";
    return nullptr;
}

} // namespace Dino
