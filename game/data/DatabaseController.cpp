#include "game/data/DatabaseController.h"

#include "framework/services/FileHelper.h"
#include "framework/services/ZuCommon.h"
#include "framework/services/ZuLocalTime.h"
#include "game/data/GameEvents.h"
#include "platform/engine/DataFolder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "platform/tween/EventChannel.h"

#include <algorithm>

namespace Dino {

std::unique_ptr<UserData> DatabaseController::_user;
RankData DatabaseController::_rank;
Engine::Ref<DatabaseController> DatabaseController::registered_;

namespace {

// The local time held in `field`, or nullopt when it is empty or null. A text that is not a
// time is logged and cleared, so it counts as empty from then on (and is logged only once).
std::optional<Engine::LocalDateTime> ReadTime(std::optional<std::string>& field, const char* name) {
    if (!field || field->empty()) return std::nullopt;
    if (auto time = ZuSdk::ZuLocalTime::Parse(*field)) return time;
    Engine::Log::Warning(std::string("save record: ") + name + " \"" + field->substr(0, 40) +
                         "\" is not a yyyyMMddHHmmss time; treated as empty");
    field = "";
    return std::nullopt;
}

} // namespace

DatabaseController* DatabaseController::Instance() {
    if (DatabaseController* live = registered_.Get(); live && !live->IsDestroyPending()) return live;
    return Engine::FindObjectOfType<DatabaseController>();
}

bool DatabaseController::IsRegistered() const { return registered_.Get() == this; }

void DatabaseController::Awake() {
    if (DatabaseController* other = registered_.Get(); other && other != this && !other->IsDestroyPending()) {
        Engine::Log::Info("DatabaseController: a second instance was created; it destroys itself");
        Engine::Destroy(gameObject());
        return;
    }
    registered_ = this;
    Engine::DontDestroyOnLoad(gameObject());
}

void DatabaseController::Start() {
    if (!IsRegistered()) return;
    LoadUser();
}

void DatabaseController::LoadUser() {
    data_ = Engine::Resources::Load<GamePlayData>(gamePlayData);

    auto user = std::make_unique<UserData>();
    const std::optional<std::string> text = ZuSdk::FileHelper::LoadTextFromFile(kUserFile);
    if (text && !text->empty()) {
        UserDataReadResult read = ReadUserData(*text);
        if (read.kind == UserDataReadResult::Kind::Record) {
            *user = std::move(read.record);
        } else if (read.kind == UserDataReadResult::Kind::Invalid) {
            Engine::Log::Warning(std::string(kUserFile) + " is not a valid record (" + read.error.substr(0, 200) +
                                 "); starting afresh, wiping the data folder and settings, and keeping the old "
                                 "bytes as " +
                                 kUserBadFile);
            ClearData();
            // After the wipe, so the copy survives it; the progress can be recovered by hand.
            ZuSdk::FileHelper::WriteTextToFile(kUserBadFile, *text);
        }
    }

    if (const auto ranking = Engine::Resources::Load<Engine::TextAsset>(rankAsset)) {
        _rank = RankData::FromText(ranking->text, rankAsset);
    } else {
        Engine::Log::Warning("ranking \"" + rankAsset + "\" not found; the ranking is empty");
        _rank = RankData{};
    }
    if (user->rank <= 0) {
        user->rank = static_cast<int>(_rank.datas.size());
        user->country = ZuSdk::ZuCommon::GetDeviceCountryCode();
    }
    // A malformed time would otherwise break the offline check and the tree on every launch.
    ReadTime(user->lastSignin, "lastSignin");
    ReadTime(user->lastSignout, "lastSignout");
    ReadTime(user->userTree.lastPlant, "lastPlant");
    _user = std::move(user);
}

void DatabaseController::SaveUser() {
    if (!_user) return;
    ZuSdk::FileHelper::WriteTextToFile(kUserFile, Engine::ToJson(*_user));
}

void DatabaseController::UpdateGold(double add) {
    if (!_user) return;
    _user->gold += add;
    if (_user->gold <= 0) _user->gold = 0;
    Engine::EventChannel::Dispatch(static_cast<int>(GameEvent::GoldChanged), _user->gold);
    SaveUser();
}

void DatabaseController::UpdateKill(double totalKill, const std::map<int, double>& kills) {
    if (!_user) return;
    _user->totalKill += totalKill;
    for (const auto& [level, count] : kills) {
        if (UserKill* entry = GetUserKillByLevel(level))
            entry->kill += count;
        else
            _user->kills.push_back(UserKill{level, count});
    }
    SaveUser();
}

UserKill* DatabaseController::GetUserKillByLevel(int level) {
    if (!_user) return nullptr;
    for (UserKill& k : _user->kills)
        if (k.level == level) return &k;
    return nullptr;
}

void DatabaseController::UpdateRank(int rank) {
    if (!_user) return;
    _user->rank = rank;
    SaveUser();
}

void DatabaseController::UpdateShowRate() {
    if (!_user) return;
    _user->isShowRate = true;
    SaveUser();
}

void DatabaseController::UpdateSkin(int skinId, double percent) {
    if (!_user) return;
    UserSkin* skin = _user->GetUserSkinById(skinId);
    if (skin) {
        if (skin->percent >= 100) return;
        skin->percent = std::min(skin->percent + percent, 100.0);
    } else {
        UserSkin fresh;
        fresh.id = skinId;
        fresh.percent = percent;
        _user->skins.push_back(fresh);
        skin = &_user->skins.back();
    }
    if (skin->percent >= 100) UpdateLevel(skinId, 1);
    SaveUser();
}

void DatabaseController::UpdateLevel(int skinId, int level) {
    if (!_user) return;
    UserSkin* skin = _user->GetUserSkinById(skinId);
    if (!skin) return;
    skin->level = level;
    if (const DataCharactor* row = data_ ? data_->GetCharactorDataById(skinId) : nullptr)
        skin->bonusExp = row->bonusExpBase + row->kBonusExp * static_cast<float>(level - 1);
    else
        Engine::Log::Warning("character " + std::to_string(skinId) + " has no row in \"" + gamePlayData +
                             "\"; level set, EXP bonus left at " + std::to_string(skin->bonusExp));
    SaveUser();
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
    if (!signout) return 0;
    return ZuSdk::ZuLocalTime::SecondsBetween(*signout, Engine::WallClock::LocalNow());
}

double DatabaseController::GetPlantSeconds() {
    if (!_user) return -1;
    UserTree& tree = _user->userTree;
    const std::optional<Engine::LocalDateTime> planted = ReadTime(tree.lastPlant, "lastPlant");
    if (!planted) return -1;
    const Engine::LocalDateTime now = Engine::WallClock::LocalNow();
    if (!ZuSdk::ZuCommon::IsSameDay(*planted, now) && tree.gold <= 0) {
        tree.index = 0;
        tree.lastPlant = "";
        SaveUser();
        return -1;
    }
    return tree.time - ZuSdk::ZuLocalTime::SecondsBetween(*planted, now);
}

void DatabaseController::TreeGoldPlant(double gold, double time) {
    if (!_user) return;
    _user->userTree.gold = gold;
    _user->userTree.time = time;
    _user->userTree.lastPlant = ZuSdk::ZuLocalTime::Now();
    SaveUser();
}

void DatabaseController::TreeGoldCollect() {
    if (!_user) return;
    UserTree& tree = _user->userTree;
    const std::optional<Engine::LocalDateTime> planted = ReadTime(tree.lastPlant, "lastPlant");
    const bool today = planted && ZuSdk::ZuCommon::IsSameDay(*planted, Engine::WallClock::LocalNow());
    tree.index = today ? tree.index + 1 : 0;
    tree.gold = 0;
    tree.time = 0;
    SaveUser();
}

void DatabaseController::ResetData() {
    ZuSdk::FileHelper::WriteTextToFile(kUserFile, "");
    ZuSdk::FileHelper::WriteTextToFile(kDailyQuestFile, "");
}

void DatabaseController::ClearData() {
    ZuSdk::FileHelper::EmptyDirection(Engine::DataFolder::Path());
    Engine::Settings::DeleteAll();
}

void DatabaseController::OnApplicationPause(bool paused) {
    if (!paused || !IsRegistered()) return;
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
    if (!IsRegistered()) return;
    SaveUser();
    // The record belongs to the running store; a later store (a new runtime) loads afresh.
    _user.reset();
    _rank = RankData{};
    registered_.Reset();
}

} // namespace Dino
