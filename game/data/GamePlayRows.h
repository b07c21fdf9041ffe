#pragma once
// Rows of the tuning asset (GamePlayData). Plain records read from assets/Data/GamePlayData.json.

#include "game/data/BonusType.h"
#include "platform/json/JsonRecord.h"

#include <string>
#include <vector>

namespace Dino {

// A value that applies to player levels lvMin…lvMax (both included).
struct DataByPlayerLv {
    int lvMin = 0;
    int lvMax = 0;
    float value = 0;

    bool IsOK(int lv) const { return lvMin <= lv && lv <= lvMax; }

    static constexpr auto JsonFields() {
        return std::make_tuple(Engine::JsonField("lvMin", &DataByPlayerLv::lvMin),
                               Engine::JsonField("lvMax", &DataByPlayerLv::lvMax),
                               Engine::JsonField("value", &DataByPlayerLv::value));
    }
};

struct DataBonusRate {
    BonusType bonusType = BonusType::NONE;
    float rate = 0;   // relative weight
    float time = 0;   // duration, seconds; 0 or less: instant
    std::string desc; // may hold "{0}" for the duration

    // `desc` with every "{0}" replaced by `time` as a whole number, rounded half away from
    // zero (7.6 → "8", 2.5 → "3"), when `time` > 0; otherwise `desc` as written.
    std::string GetDesc() const;

    static constexpr auto JsonFields() {
        return std::make_tuple(
            Engine::JsonField("bonusType", &DataBonusRate::bonusType), Engine::JsonField("rate", &DataBonusRate::rate),
            Engine::JsonField("time", &DataBonusRate::time), Engine::JsonField("desc", &DataBonusRate::desc));
    }
};

// One character (a species' plain look 1000 + id, or its special look 2000 + id).
struct DataCharactor {
    int id = 0;
    std::string charName;
    int levelMax = 0;
    std::string icon;       // image resource path
    float bonusExpBase = 0; // EXP bonus at upgrade level 1, percent
    float kBonusExp = 0;    // percent per further upgrade level
    float priceBase = 0;
    float kPrice = 0;
    float percentPer = 0; // unlock progress per collection event, percent

    // bonusExpBase + kBonusExp × (level − 1), percent, in single precision like the fields.
    float GetExpBonus(int level) const;
    // priceBase + kPrice × level, gold, in single precision.
    float GetPriceUpgrade(int level) const;

    static constexpr auto JsonFields() {
        return std::make_tuple(
            Engine::JsonField("id", &DataCharactor::id), Engine::JsonField("charName", &DataCharactor::charName),
            Engine::JsonField("levelMax", &DataCharactor::levelMax), Engine::JsonField("icon", &DataCharactor::icon),
            Engine::JsonField("bonusExpBase", &DataCharactor::bonusExpBase),
            Engine::JsonField("kBonusExp", &DataCharactor::kBonusExp),
            Engine::JsonField("priceBase", &DataCharactor::priceBase),
            Engine::JsonField("kPrice", &DataCharactor::kPrice),
            Engine::JsonField("percentPer", &DataCharactor::percentPer));
    }
};

// Gold tree prices, rewards and growth times (seconds) by the day's plant index.
struct DataTree {
    std::vector<float> prices;
    std::vector<float> rewards;
    std::vector<float> times;
    float bonus = 1; // harvest multiplier when doubled by an ad

    // The entry at `index`; the last entry when `index` is below 0 or past the end (0 for an
    // empty list, which the asset loader refuses).
    float GetPrice(int index) const;
    float GetReward(int index) const;
    float GetTime(int index) const;

    static constexpr auto JsonFields() {
        return std::make_tuple(
            Engine::JsonField("prices", &DataTree::prices), Engine::JsonField("rewards", &DataTree::rewards),
            Engine::JsonField("times", &DataTree::times), Engine::JsonField("bonus", &DataTree::bonus));
    }
};

} // namespace Dino
