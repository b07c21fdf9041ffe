#pragma once
// The save store: loads the newest readable generation of "user.dino" into `_user` when it
// starts, offers one operation per kind of change, and writes the whole record at the end of a
// frame in which it changed, and at once at the save points (pause and quit: sign-out time,
// then save; disable and teardown: save; SaveIfDirty before an ad is shown). See docs/save.md.
//
// One instance (Engine::ServiceInstance), on an object of the start scene that survives scene
// loads; a second instance destroys its object at creation. `_user` and `_rank` belong to the
// runtime: a new runtime starts without a record. Main thread only. Writes are synchronous and atomic (a
// crash or a full disk mid-write leaves the previous file) and keep the record they replace as
// the previous generation; a failed write keeps the record in memory, and the next save writes
// it again.
//
// `_user` is null until the store has started and again after the instance is destroyed;
// while it is null every operation does nothing (getters answer their "absent" value), so a
// save point reached before start-up never writes over the previous file.

#include "game/data/GamePlayData.h"
#include "game/data/RankData.h"
#include "game/data/SaveGenerations.h"
#include "game/data/UserData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RuntimeLocal.h"
#include "platform/engine/ServiceInstance.h"

#include <map>
#include <memory>
#include <string>

namespace Dino {

class DatabaseController : public Engine::Behaviour, public Engine::ServiceInstance<DatabaseController> {
public:
    static constexpr const char* kUserFile = "user.dino";
    static constexpr const char* kUserBadFile = "user.dino.bad";
    static constexpr const char* kDailyQuestFile = "dailyquest.dino";

    // Toasts of the start-up when the save was not what it should be (at most one per start).
    static constexpr const char* kRestoredText = "Your save was damaged. Your last good progress was restored.";
    static constexpr const char* kFreshAfterDamageText = "Your save was damaged. A copy was kept; a new game starts.";
    static constexpr const char* kUnreadableText = "Your save cannot be read. Progress will not be saved over it.";

    // Text resource of the built-in ranking (see RankData).
    std::string rankAsset = "Texts/Ranking";
    // Tuning asset whose character rows price the upgrade levels.
    std::string gamePlayData = "Data/GamePlayData";

    template <class B>
    static void Reflect(B& b) {
        b.Field("rankAsset", &DatabaseController::rankAsset).Field("gamePlayData", &DatabaseController::gamePlayData);
    }

    // Instance(): the registered instance, else the first one found in the live scenes.

    // The player's record; see the header comment for when it is null.
    static Engine::RuntimeLocal<std::unique_ptr<UserData>> _user;
    // The ranking, rebuilt at every start.
    static Engine::RuntimeLocal<RankData> _rank;

    // Serialises `_user` and writes "user.dino" now. Failures are logged (and a full disk shown
    // as a toast through ZuSdk::FileHelper); the record stays in memory and stays due.
    void SaveUser();
    // Marks the record as changed; it is written once, at the end of the frame.
    void MarkDirty();
    bool IsDirty() const { return dirty_; }
    // Writes now if a change is waiting (the crash-relevant points: before an ad, background).
    void SaveIfDirty();
    // gold += add, and 0 when the sum is 0 or less; raises GameEvent::GoldChanged with the new
    // total; saves.
    void UpdateGold(double add);
    // Adds `totalKill` and each level's count (appending entries for new levels); saves.
    void UpdateKill(double totalKill, const std::map<int, double>& kills);
    // The entry of `level`, or nullptr; lives until `kills` next changes. No save.
    UserKill* GetUserKillByLevel(int level);
    void UpdateRank(int rank);
    void UpdateShowRate();
    // Adds unlock progress. An existing entry already at 100 or more: no change, no save; an
    // existing entry is capped at 100; a new entry keeps `percent` as given. Reaching 100 sets
    // upgrade level 1. Saves.
    void UpdateSkin(int skinId, double percent);
    // Sets an owned character's upgrade level and its EXP bonus from the character row; a
    // character the player does not have: nothing. Saves.
    void UpdateLevel(int skinId, int level);
    // lastSignin = now (no save).
    void UpdateSigninTime();
    // lastSignout = now (no save).
    void UpdateLogoutTime();
    // Signs in, then answers the seconds since the last sign-out (fractional); 0 without one.
    double GetOfflineSeconds();
    // Seconds the planted tree still needs (≤ 0: ripe; never more than its growing time, even
    // when the clock went back); −1 without a tree. On a new day with no gold in the tree,
    // resets the day's index and the plant time, saves, and answers −1.
    double GetPlantSeconds();
    void TreeGoldPlant(double gold, double time);
    // Empties the tree after a harvest; the day's index goes up by one only when the tree was
    // planted today (else back to 0). Saves.
    void TreeGoldCollect();
    // Writes empty text to "user.dino" and "dailyquest.dino" and drops the previous generation;
    // the next start begins afresh.
    void ResetData();
    // Removes the game's own files (both save generations, their damaged copies and
    // "dailyquest.dino") and deletes every key of the settings store. The data folder and any
    // other file in it stay.
    void ClearData();

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void LoadUser();
    std::shared_ptr<const GamePlayData> data_;
    SaveGenerations save_{kUserFile};
    bool dirty_ = false;
    int frameEndHook_ = 0;
};

} // namespace Dino
