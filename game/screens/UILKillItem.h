#pragma once
// UILKillItem: one tile of the kill records: the species of a level with "Lv.N" and, once
// that level has been eaten, the count. Tiles of levels never eaten are greyed (icon tinted
// `cDisable`, background colour 0) and show no count; eaten ones are coloured by how many times
// the enemy cycle has come round by that level (the last colour serving every later cycle).
// Children are named after the fields, so the driver reaches "KillItem_2/goKill/txtKill".

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Dino {

class LKill;

class UILKillItem : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Image> imgBackground;
    Engine::Ref<Engine::Image> imgBackgroundBootom;
    Engine::Ref<Engine::Image> imgBackgroundTitle;
    Engine::Ref<Engine::Image> imgIcon;
    Engine::Ref<Engine::Text> txtLevel;
    Engine::Ref<Engine::Text> txtKill;
    Engine::Ref<Engine::GameObject> goKill; // active once filled for a level with kills

    template <class B>
    static void Reflect(B& b) {
        b.Field("imgBackground", &UILKillItem::imgBackground)
            .Field("imgBackgroundBootom", &UILKillItem::imgBackgroundBootom)
            .Field("imgBackgroundTitle", &UILKillItem::imgBackgroundTitle)
            .Field("imgIcon", &UILKillItem::imgIcon)
            .Field("txtLevel", &UILKillItem::txtLevel)
            .Field("txtKill", &UILKillItem::txtKill)
            .Field("goKill", &UILKillItem::goKill);
    }

    // Only the count, "F0".
    void LoadKill(double kill);
    // The whole tile of `level`: label, species icon, and the eaten or greyed look from
    // `lKill`'s colours.
    void LoadKill(int level, double kill, const LKill& lKill);
};

} // namespace Dino
