/*
 * Owns the player's save record from loading to the last write. Start loads and repairs it and
 * installs an end-of-frame hook; most changes then edit the record in memory and mark it dirty, so
 * several edits in one frame cost a single write. Pausing, quitting, disabling and destroying save
 * at once. The record and ranking are static while the dirty flag and hook belong to the instance,
 * so lifecycle methods check registration before touching them. Update methods do nothing while no
 * record is loaded.
 */
#include "game/data/DatabaseController.h"

#include "framework/services/FileHelper.h"
#include "framework/services/ZuCommon.h"
#include "framework/services/ZuLocalTime.h"
#include "game/data/GameEvents.h"
#include "platform/engine/DataFolder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "platform/tween/EventChannel.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace Dino {

Engine::RuntimeLocal<std::unique_ptr<UserData>> DatabaseController::_user;
Engine::RuntimeLocal<RankData> DatabaseController::_rank;

namespace {

// The local time held in `field`, or nullopt when it is empty or null. A text that is not a
// time is logged and cleared, so it counts as empty from then on (and is logged only once).
std::optional<Engine::LocalDateTime> ReadTime(std::optional<std::string>& field, const char* name) {
    // A missing or empty time is normal, for example before the first planting, and is not logged.
    if (!field || field->empty()) return std::nullopt;
    if (auto time = ZuSdk::ZuLocalTime::Parse(*field)) return time;
    // Only the first 40 bytes are quoted, so a damaged field cannot flood the log.
    Engine::Log::Warning(std::string("save record: ") + name + " \"" + field->substr(0, 40) +
                         "\" is not a yyyyMMddHHmmss time; treated as empty");
    field = "";
    return std::nullopt;
}

} // namespace

void DatabaseController::Awake() {
    if (!RegisterInstance()) return;
    Engine::DontDestroyOnLoad(gameObject());
}

void DatabaseController::Start() {
    if (!IsRegistered()) return;
    LoadUser();
    if (Engine::Runtime* runtime = Engine::Runtime::Current()) {
        // The hook holds a Ref instead of a raw pointer, so a call after the store is gone finds
        // null and does nothing.
        Engine::Ref<DatabaseController> self(this);
        frameEndHook_ = runtime->AddPhaseHook(Engine::FramePhase::EndOfFrame, [self] {
            if (DatabaseController* store = self.Get()) store->SaveIfDirty();
        });
    }
}

void DatabaseController::LoadUser() {
    data_ = Engine::Resources::Load<GamePlayData>(gamePlayData);

    SaveGenerations::Loaded loaded = save_.Load();
    // The record is prepared in a local and published to _user at the end, so other code does not
    // see it half repaired.
    auto user = std::make_unique<UserData>(std::move(loaded.record));
    std::string kept;
    // Builds one suffix for the log, such as "; damaged bytes kept as a, b"; it stays empty when
    // nothing was set aside.
    for (const std::string& name : loaded.keptAside) kept += (kept.empty() ? "; damaged bytes kept as " : ", ") + name;
    switch (loaded.outcome) {
        case SaveGenerations::Outcome::Newest: break;
        case SaveGenerations::Outcome::Restored:
            Engine::Log::Warning(loaded.why + "; restored the previous generation " + save_.previousName() + kept);
            ZuSdk::FileHelper::Notify(kRestoredText);
            break;
        case SaveGenerations::Outcome::FreshAfterDamage:
            Engine::Log::Warning(loaded.why + "; no generation is readable, starting afresh" + kept);
            ZuSdk::FileHelper::Notify(kFreshAfterDamageText);
            break;
        case SaveGenerations::Outcome::Unreadable:
            Engine::Log::Warning(loaded.why + "; it is left untouched and not saved over" + kept);
            ZuSdk::FileHelper::Notify(kUnreadableText);
            break;
    }

    // A hostile or damaged number would otherwise overflow where it feeds arithmetic.
    for (const std::string& fix : SanitizeUserData(*user)) Engine::Log::Warning("save record: " + fix);

    if (const auto ranking = Engine::Resources::Load<Engine::TextAsset>(rankAsset)) {
        _rank = RankData::FromText(ranking->text, rankAsset);
    } else {
        Engine::Log::Warning("ranking \"" + rankAsset + "\" not found; the ranking is empty");
        _rank = RankData{};
    }
    // A record without a rank starts at the bottom: with 100 ranking rows it gets rank 100. The
    // ranking must therefore be loaded first. The country is filled in at the same moment.
    if (user->rank <= 0) {
        user->rank = static_cast<int>(_rank->datas.size());
        user->country = ZuSdk::ZuCommon::GetDeviceCountryCode();
    }
    // A malformed time would otherwise break the offline check and the tree on every launch.
    ReadTime(user->lastSignin, "lastSignin");
    // These calls are made for their side effect of clearing unparsable text; the returned times
    // are not needed.
    ReadTime(user->lastSignout, "lastSignout");
    ReadTime(user->userTree.lastPlant, "lastPlant");
    _user = std::move(user);
}

void DatabaseController::SaveUser() {
    if (!_user) return;
    // A failed write leaves the flag set, so the end-of-frame hook tries again.
    dirty_ = !save_.Write(Engine::ToJson(*_user));
}

void DatabaseController::MarkDirty() {
    if (_user) dirty_ = true;
}

void DatabaseController::SaveIfDirty() {
    if (dirty_) SaveUser();
}

void DatabaseController::UpdateGold(double add) {
    if (!_user) return;
    _user->gold += add;
    // Spending more than is held ends at zero: 30 with -50 added gives 0. Listeners receive the
    // new total, not the change.
    if (_user->gold <= 0) _user->gold = 0;
    Engine::EventChannel::Dispatch(static_cast<int>(GameEvent::GoldChanged), _user->gold);
    MarkDirty();
}

void DatabaseController::UpdateKill(double totalKill, const std::map<int, double>& kills) {
    if (!_user) return;
    _user->totalKill += totalKill;
    // Known levels add to their entry and new ones are appended. The entry is looked up afresh
    // each time, since push_back may move the vector's elements.
    for (const auto& [level, count] : kills) {
        if (UserKill* entry = GetUserKillByLevel(level))
            entry->kill += count;
        else
            _user->kills.push_back(UserKill{level, count});
    }
    MarkDirty();
}

// The pointer leads into the kills vector and is valid only until that vector grows or is
// replaced.
UserKill* DatabaseController::GetUserKillByLevel(int level) {
    if (!_user) return nullptr;
    for (UserKill& k : _user->kills)
        if (k.level == level) return &k;
    return nullptr;
}

void DatabaseController::UpdateRank(int rank) {
    if (!_user) return;
    _user->rank = rank;
    MarkDirty();
}

void DatabaseController::UpdateShowRate() {
    if (!_user) return;
    _user->isShowRate = true;
    MarkDirty();
}

void DatabaseController::UpdateSkin(int skinId, double percent) {
    if (!_user) return;
    UserSkin* skin = _user->GetUserSkinById(skinId);
    if (skin) {
        // A finished skin is left alone, so further progress cannot put its level back to 1.
        if (skin->percent >= 100) return;
        // 90 plus 25 stops at 100, which then unlocks level 1 below.
        skin->percent = std::min(skin->percent + percent, 100.0);
    } else {
        UserSkin fresh;
        fresh.id = skinId;
        fresh.percent = percent;
        _user->skins.push_back(fresh);
        // Taken after push_back, because the growth may have moved the elements.
        skin = &_user->skins.back();
    }
    if (skin->percent >= 100) UpdateLevel(skinId, 1);
    MarkDirty();
}

void DatabaseController::UpdateLevel(int skinId, int level) {
    if (!_user) return;
    UserSkin* skin = _user->GetUserSkinById(skinId);
    if (!skin) return;
    skin->level = level;
    // The EXP bonus is stored beside the level, so both must change together; without game data or
    // a row for the skin, the old bonus stays.
    if (const DataCharactor* row = data_ ? data_->GetCharactorDataById(skinId) : nullptr)
        skin->bonusExp = row->GetExpBonus(level);
    else
        Engine::Log::Warning("character " + std::to_string(skinId) + " has no row in \"" + gamePlayData +
                             "\"; level set, EXP bonus left at " + std::to_string(skin->bonusExp));
    MarkDirty();
}

void DatabaseController::UpdateSigninTime() {
    if (!_user) return;
    _user->lastSignin = ZuSdk::ZuLocalTime::Now();
}

void DatabaseController::UpdateLogoutTime() {
    if (!_user) return;
    _user->lastSignout = ZuSdk::ZuLocalTime::Now();
}

double DatabaseController::GetOfflineSeconds() {
    UpdateSigninTime();
    if (!_user) return 0;
    const std::optional<Engine::LocalDateTime> signout = ReadTime(_user->lastSignout, "lastSignout");
    // Without a usable sign-out time, as on a first launch, no offline time is counted.
    if (!signout) return 0;
    return ZuSdk::ZuLocalTime::SecondsBetween(*signout, Engine::WallClock::LocalNow());
}

// Gives the seconds left until the tree is grown, or -1 when none is planted. With a time of 300
// and planting 100 seconds ago, the result is 200.
double DatabaseController::GetPlantSeconds() {
    if (!_user) return -1;
    UserTree& tree = _user->userTree;
    const std::optional<Engine::LocalDateTime> planted = ReadTime(tree.lastPlant, "lastPlant");
    if (!planted) return -1;
    const Engine::LocalDateTime now = Engine::WallClock::LocalNow();
    // A tree whose gold was already collected resets on another day; one still holding gold
    // survives midnight and keeps its place.
    if (!ZuSdk::ZuCommon::IsSameDay(*planted, now) && tree.gold <= 0) {
        tree.index = 0;
        tree.lastPlant = "";
        MarkDirty();
        return -1;
    }
    // Capped: a clock put back would otherwise leave more to wait than the tree takes to grow.
    return std::min(tree.time, tree.time - ZuSdk::ZuLocalTime::SecondsBetween(*planted, now));
}

void DatabaseController::TreeGoldPlant(double gold, double time) {
    if (!_user) return;
    _user->userTree.gold = gold;
    _user->userTree.time = time;
    // The planting time is the base that GetPlantSeconds counts from, so it is set together with
    // the duration.
    _user->userTree.lastPlant = ZuSdk::ZuLocalTime::Now();
    MarkDirty();
}

void DatabaseController::TreeGoldCollect() {
    if (!_user) return;
    UserTree& tree = _user->userTree;
    const std::optional<Engine::LocalDateTime> planted = ReadTime(tree.lastPlant, "lastPlant");
    const bool today = planted && ZuSdk::ZuCommon::IsSameDay(*planted, Engine::WallClock::LocalNow());
    // The limit is applied before adding 1, so the index stops at kMaxTreeIndex and cannot
    // overflow. Collecting on a later day than the planting restarts at 0.
    tree.index = today ? std::min(tree.index, kMaxTreeIndex - 1) + 1 : 0;
    // lastPlant stays: with the gold at 0, GetPlantSeconds uses it to reset the index once the day
    // changes.
    tree.gold = 0;
    tree.time = 0;
    MarkDirty();
}

void DatabaseController::ResetData() {
    // All generations go first, as a remaining older one could otherwise be restored by the next
    // load.
    save_.RemoveAll();
    ZuSdk::FileHelper::WriteTextToFile(kUserFile, "");
    ZuSdk::FileHelper::WriteTextToFile(kDailyQuestFile, "");
}

void DatabaseController::ClearData() {
    save_.RemoveAll();
    std::error_code ec;
    // The error_code overload does not throw, so a missing file does not stop the settings from
    // being cleared.
    std::filesystem::remove(Engine::DataFolder::File(kDailyQuestFile), ec);
    Engine::Settings::DeleteAll();
}

void DatabaseController::OnApplicationPause(bool paused) {
    if (!paused || !IsRegistered()) return;
    // Stamped before saving so that the written record carries it; a paused mobile app may be
    // ended without another callback.
    UpdateLogoutTime();
    SaveUser();
}

void DatabaseController::OnApplicationQuit() {
    if (!IsRegistered()) return;
    UpdateLogoutTime();
    SaveUser();
}

void DatabaseController::OnDisable() {
    if (IsRegistered()) SaveUser();
}

void DatabaseController::OnDestroy() {
    // A rejected duplicate must leave here, or it would drop the record the registered store is
    // using.
    if (!IsRegistered()) return;
    // Saving comes before the reset below, while the record still exists.
    SaveUser();
    if (Engine::Runtime* runtime = Engine::Runtime::Current(); runtime && frameEndHook_)
        runtime->RemovePhaseHook(frameEndHook_);
    frameEndHook_ = 0;
    dirty_ = false;
    // The record belongs to the running store; a later store (a new runtime) loads afresh.
    _user.Get().reset();
    _rank = RankData{};
    UnregisterInstance();
}

} // namespace Dino
