#pragma once
// UILGamePlayBonusItem: one offered-bonus button of the HUD (LGamePlay). A button is in use
// exactly when its object is active; a free button is inactive and holds no row. Pressing it
// asks for a rewarded ad; the row is captured when the ad is asked for, so withdrawing the
// offer while the ad plays (HideBonus) still grants the bonus that was bought.

#include "game/data/GamePlayRows.h"
#include "game/play/GamePlayScreens.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

#include <optional>
#include <string>

namespace Dino {

class UILGamePlayBonusItem : public Engine::Behaviour, public GamePlayBonusAd {
public:
    Engine::Ref<Engine::Image> imgBonus;
    Engine::Ref<Engine::GameObject> goBonusX2;
    Engine::Ref<Engine::Button> btBonus;    // the button on this object when not set
    std::optional<DataBonusRate> dataBonus; // the offered row; empty while the button is free

    template <class B>
    static void Reflect(B& b) {
        b.Field("imgBonus", &UILGamePlayBonusItem::imgBonus)
            .Field("goBonusX2", &UILGamePlayBonusItem::goBonusX2)
            .Field("btBonus", &UILGamePlayBonusItem::btBonus);
    }

    // Stores the row, shows its icon (the x2 badge only for EXP_X2) and activates the button.
    void ShowBonus(const DataBonusRate& dBonus);
    // Clears the row and deactivates the button.
    void HideBonus();
    bool InUse() const;
    // The row while the button is in use.
    std::optional<DataBonusRate> OfferedBonus() const override;

    // Rewarded ad "UI_LGamePlay_BonusItem"; granted: the HUD withdraws this button (when the
    // HUD exists) and the captured row takes effect through the gameplay controller.
    void BtBonusClickListener();

    void Awake() override;

private:
    bool bound_ = false;
};

} // namespace Dino
