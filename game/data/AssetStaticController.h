#pragma once
// Serves the game's shared images and the random player names. Images are resource paths
// that the renderer loads (docs/tuning.md lists the scheme): species icons "Icons/Species/<id>",
// bonus icons "Icons/Bonus/<kind>", flags "Flags/<CODE>" with the default "Flags/Default".
//
// One instance (Engine::ServiceInstance), on an object that survives scene loads; a second instance destroys its object
// at creation. The lists are built when it starts. Main thread only.

#include "game/data/BonusType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ServiceInstance.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Dino {

class AssetStaticController : public Engine::Behaviour, public Engine::ServiceInstance<AssetStaticController> {
public:
    std::vector<std::string> usernames;             // built at start from usernameData
    std::string usernameData = "Texts/PlayerNames"; // text resource: names separated by "|"
    std::vector<std::string> sprDinoIcon;           // one per enemy id, in id order
    std::vector<std::string> sprBonusIcon;          // one per BonusType from HEART on
    std::string sprFlagDefault;
    std::vector<std::string> sprCountryFlag; // each named (last path step) by an upper-case code
    std::map<std::string, std::string, std::less<>> dictCountryFlag; // image name → image, built at start

    template <class B>
    static void Reflect(B& b) {
        b.Field("usernameData", &AssetStaticController::usernameData)
            .Field("sprDinoIcon", &AssetStaticController::sprDinoIcon)
            .Field("sprBonusIcon", &AssetStaticController::sprBonusIcon)
            .Field("sprFlagDefault", &AssetStaticController::sprFlagDefault)
            .Field("sprCountryFlag", &AssetStaticController::sprCountryFlag);
    }

    // Instance(): the registered instance, else the first one found in the live scenes.

    // A uniformly random name (engine generator); empty when there are no names.
    std::string GetUsernameRandom() const;
    // sprDinoIcon[max(index − 1, 0)], entry 0 when that is past the end; `index` is an enemy id.
    // Empty when there are no icons.
    const std::string& GetSpriteDino(int index) const;
    // sprBonusIcon[max(bType − 1, 0)], entry 0 when that is past the end.
    const std::string& GetSpriteBonus(BonusType bType) const;
    // The flag named by the upper-cased code, else (unlisted, or listed without an image)
    // sprFlagDefault.
    const std::string& GetSpriteFlag(std::string_view countryCode) const;

    // The name of an image: the last step of its resource path ("Flags/VN" → "VN").
    static std::string_view ImageName(std::string_view path);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static const std::string& EntryOrFirst(const std::vector<std::string>& list, int index);
};

} // namespace Dino
