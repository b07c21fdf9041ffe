#pragma once
// The preview stage (ShopAreaController), as the screens show it:
//
//   expect stage ID ANIM grey|colour   the model on the stage is character ID (1001…, 2001…)
//                                      playing ANIM on its first track, greyed out or in colour
//   expect stage none                  no model stands on a shown stage

#include "apps/dino/automation/Command.h"

#include <memory>
#include <string>
#include <vector>

namespace Dino {

// The `expect stage` forms; nullptr with `error` empty when `args` are not one of them.
std::unique_ptr<Command> BuildStageExpect(const std::vector<std::string>& args, std::string& error);

// Exposed for tests: "" when the stage shows what is expected (id 0: nothing), else why not.
std::string CheckStage(int id, const std::string& anim, bool grey);

} // namespace Dino
