#pragma once
// UILRankItem: one row of the ranking board: flag, "#rank", name and score. The board's rows
// and the player's own row ("YOU") are all UILRankItems. Its children are named after its
// fields (imgCountry, txtRank, txtName, txtScore), so the driver reaches "RankItem_3/txtName".

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>

namespace Dino {

class UILRankItem : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Image> imgCountry;
    Engine::Ref<Engine::Text> txtRank;
    Engine::Ref<Engine::Text> txtName;
    Engine::Ref<Engine::Text> txtScore;

    template <class B>
    static void Reflect(B& b) {
        b.Field("imgCountry", &UILRankItem::imgCountry)
            .Field("txtRank", &UILRankItem::txtRank)
            .Field("txtName", &UILRankItem::txtName)
            .Field("txtScore", &UILRankItem::txtScore);
    }

    // Flag of `countryCode` (the default flag for codes without one), "#" + rank, the name and
    // the points formatted "F0".
    void Load(const std::string& countryCode, const std::string& name, int rank, double point);
};

} // namespace Dino
