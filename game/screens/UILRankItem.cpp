#include "game/screens/UILRankItem.h"

#include "game/data/AssetStaticController.h"
#include "game/screens/ScreenHelpers.h"

namespace Dino {

void UILRankItem::Load(const std::string& countryCode, const std::string& name, int rank, double point) {
    if (imgCountry) {
        const AssetStaticController* assets = AssetStaticController::Instance();
        const std::string flag = assets ? assets->GetSpriteFlag(countryCode) : std::string();
        // Rows are reloaded on every show: keep the loaded image when the flag is the same.
        if (imgCountry->sprite.path != flag || !imgCountry->sprite) SetSprite(imgCountry.Get(), flag);
    }
    if (txtRank) txtRank->SetText("#" + std::to_string(rank));
    if (txtName) txtName->SetText(name);
    if (txtScore) txtScore->SetText(FormatF0(point));
}

} // namespace Dino
