#pragma once
// UILMainMenuStageProgress: five consecutive stage numbers, counted from 1 in groups of five,
// with the current one enlarged. Colour indices: 0 a stage to come, 1 a stage passed,
// 2 the current stage; cBgs[3] is the fifth node's background while it is not current.
//
//   strip->LoadStage(7); // nodes 6..10, node 7 current, 6 passed, 8..10 to come

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <vector>

namespace Dino {

class UILMainMenuStageProgress : public Engine::Behaviour {
public:
    static constexpr int kNodes = 5;
    static constexpr float kCurrentScale = 1.3f;

    std::vector<Engine::Color> cBgs;   // 4 entries: to come, passed, current, fifth node
    std::vector<Engine::Color> cTexts; // 3 entries: to come, passed, current
    std::vector<Engine::Ref<Engine::GameObject>> goStages;
    std::vector<Engine::Ref<Engine::Image>> imgStages;
    std::vector<Engine::Ref<Engine::Text>> txtStages;

    template <class B>
    static void Reflect(B& b) {
        b.Field("cBgs", &UILMainMenuStageProgress::cBgs)
            .Field("cTexts", &UILMainMenuStageProgress::cTexts)
            .Field("goStages", &UILMainMenuStageProgress::goStages)
            .Field("imgStages", &UILMainMenuStageProgress::imgStages)
            .Field("txtStages", &UILMainMenuStageProgress::txtStages);
    }

    // Stage numbers below 1 show as stage 1. Missing nodes or colours are skipped.
    void LoadStage(int stage);
};

} // namespace Dino
