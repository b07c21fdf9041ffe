#pragma once
// LTreeGold: the gold tree, opened from the main menu's tree button. The player plants a tree
// for gold or for a rewarded ad; once it has grown it is harvested for its gold, or for gold ×
// DataTree::bonus after a rewarded ad. Each harvest on one day moves the next offer to the next
// row of the tree table (the last row once past the end); the first plant of a new day uses
// row 0 again.
//
// Everything shown comes from the save record's tree, recomputed by LoadTree() on every show,
// every button, the countdown's end and the return from the background, so leaving and coming
// back resumes from the stored plant time. While the tree grows, goTrees shows the sapling for
// the first half of the growing time and the leafy tree for the second half (TreeGrowth.h),
// looked at again in real time when that changes; the ripe tree (goTrees[3]) comes only from
// LoadTree(), which also shows the harvest buttons. LoadTree() cancels a pending look, and a
// look that finds the tree ripe calls LoadTree(), so whichever of the countdown's end and the
// last look comes first, the ripe tree stays.
//
// A rewarded ad that is not granted shows kToastIdleCheckInternet and changes nothing.

#include "framework/ui/ZuCountDownLite.h"
#include "framework/ui/ZuLayer.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <vector>

namespace Dino {

class LTreeGold : public ZuSdk::ZuLayer {
public:
    Engine::Ref<Engine::Text> txtDesc;                    // the plant offer
    Engine::Ref<Engine::Text> txtGold;                    // "+gold" of the planted tree
    Engine::Ref<Engine::Text> txtWait;                    // caption while growing
    Engine::Ref<Engine::Text> txtXGold;                   // "x" + the harvest ad's factor
    Engine::Ref<Engine::Text> txtPrice;                   // the plant price
    Engine::Ref<ZuSdk::ZuCountDownLite> zuCountdown;      // time until ripe
    std::vector<Engine::Ref<Engine::GameObject>> goTrees; // empty plot, sapling, leafy tree, ripe tree
    Engine::Ref<Engine::GameObject> goBtPriceGold;        // plant for gold
    Engine::Ref<Engine::GameObject> goBtPriceFree;        // plant for an ad
    Engine::Ref<Engine::GameObject> goBtCollect;          // harvest
    Engine::Ref<Engine::GameObject> goBtBonusAd;          // harvest × bonus for an ad
    Engine::Ref<Engine::Button> btBack;
    bool isRewarded = false; // a plant ad was watched during this visit: Back shows no interstitial
    // The offer of an empty plot, from the table row of the day's index.
    float time = 0; // growing seconds
    float gold = 0; // harvest
    float price = 0;

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<ZuSdk::ZuLayer>();
        b.Field("txtDesc", &LTreeGold::txtDesc)
            .Field("txtGold", &LTreeGold::txtGold)
            .Field("txtWait", &LTreeGold::txtWait)
            .Field("txtXGold", &LTreeGold::txtXGold)
            .Field("txtPrice", &LTreeGold::txtPrice)
            .Field("zuCountdown", &LTreeGold::zuCountdown)
            .Field("goTrees", &LTreeGold::goTrees)
            .Field("goBtPriceGold", &LTreeGold::goBtPriceGold)
            .Field("goBtPriceFree", &LTreeGold::goBtPriceFree)
            .Field("goBtCollect", &LTreeGold::goBtCollect)
            .Field("goBtBonusAd", &LTreeGold::goBtBonusAd)
            .Field("btBack", &LTreeGold::btBack)
            .Field("isRewarded", &LTreeGold::isRewarded)
            .Field("time", &LTreeGold::time)
            .Field("gold", &LTreeGold::gold)
            .Field("price", &LTreeGold::price);
    }

    // Shows the tree of the save record: the offer of an empty plot, a growing tree with its
    // countdown and drawing, or a ripe tree with the harvest buttons.
    void LoadTree();
    // The drawing of a growing tree, and the next look at it (real time); a ripe tree: LoadTree().
    void ShowTreePlant();
    void OnCountDownComplete();

    // Interstitial "UI_LTreeGold_BtBack" unless isRewarded; close.
    void BtBackClickListener();
    // "NOT ENOUGHT GOLD" when short; else pays the price and plants the offer.
    void BtPriceGoldClickListener();
    // Rewarded "LTreeGold_BtPlantAd"; granted: plants the offer shown when pressed.
    void BtPriceAdClickListener();
    // Pays the tree's gold and empties it.
    void BtCollectClickListener();
    // Rewarded "LTreeGold_BtCollectAd"; granted: pays gold × bonus and empties the tree.
    void BtCollectAdClickListener();

    void StartLayer() override;
    void ShowLayer() override;
    void HideLayer() override;
    // Back from the background: the time away has changed the tree (LoadTree()).
    void OnApplicationPause(bool paused) override;

private:
    void ShowGrowing(double secondsLeft);
    void CancelRecheck();
    bool CountdownShown() const;
    void Harvest(double amount, const char* event);

    Engine::SequenceHandle recheck_;
};

} // namespace Dino
