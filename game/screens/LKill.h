#pragma once
// LKill: the kill records, a scrolling grid of one tile (UILKillItem, "KillItem_j") per
// dinosaur level: at least one per species of the tables, and three past the highest level
// eaten so far, so the next species to meet show greyed. The total kills head the list.
// Tiles are built once and reused on every show: a tile already showing kills only gets its
// count refreshed; the others are set up in full, so they turn to the eaten look as soon as
// their level has kills. The close button asks for the interstitial "UI_LKill_BtClose".

#include "framework/ui/ZuLayer.h"
#include "game/screens/UILKillItem.h"
#include "platform/engine/Ref.h"
#include "platform/render/Color.h"
#include "platform/ui/Text.h"

#include <vector>

namespace Dino {

class LKill : public ZuSdk::ZuLayer {
public:
    Engine::Ref<Engine::GameObject> goItemTemplate;
    Engine::Ref<Engine::GameObject> goItemContent;
    Engine::Ref<Engine::Text> txtTotalKill;
    // Tile backgrounds: 0 for a level never eaten, 1 and up by enemy cycle.
    std::vector<Engine::Color> cBgs;
    std::vector<Engine::Color> cBg2s; // the bottom and title bands, same indices
    Engine::Color cDisable;           // icon tint of a level never eaten
    Engine::Ref<Engine::GameObject> goBtClose;
    std::vector<Engine::Ref<UILKillItem>> uiItems;

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<ZuSdk::ZuLayer>();
        b.Field("goItemTemplate", &LKill::goItemTemplate)
            .Field("goItemContent", &LKill::goItemContent)
            .Field("txtTotalKill", &LKill::txtTotalKill)
            .Field("cBgs", &LKill::cBgs)
            .Field("cBg2s", &LKill::cBg2s)
            .Field("cDisable", &LKill::cDisable)
            .Field("goBtClose", &LKill::goBtClose)
            .Field("uiItems", &LKill::uiItems);
    }

    // Fills max(highest level eaten + 3, number of species) tiles.
    void LoadData();
    // The number of tiles LoadData fills now.
    static int LevelCount();

    void BtCloseClickListener();

    void StartLayer() override;
    void ShowLayer() override;
};

} // namespace Dino
