/*
 * Runs the game's start-up and daily bookkeeping, applies the rendering quality, forwards
 * analytics events and shows the update notice. Start first reads the stored settings into the
 * runtime's statics, because InitQuantity decides from them, and launches the update check as a
 * sequence that waits for its answer without blocking. CheckUpdate passes an accepted notice on
 * through checkData, which CheckLock parses again when a layer is there to sit over. The event
 * helpers all end in Log, which drops events while analytics are inactive.
 */
#include "framework/app/ZuGameConfig.h"

#include "framework/app/ZuAdsSdk.h"
#include "framework/services/ZuCommon.h"
#include "framework/services/ZuLanguage.h"
#include "framework/ui/LPopup.h"
#include "framework/ui/ZuLayerController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/QualitySettings.h"
#include "platform/engine/Settings.h"
#include "platform/net/HttpClient.h"
#include "platform/net/UrlEscape.h"
#include "platform/services/AppInfo.h"
#include "platform/services/DeviceInfo.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace ZuSdk {
namespace {

constexpr const char* kSearchAddress = "https://duckduckgo.com/?q=";

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Needs a month from 1 to 12, since it indexes the table with month - 1; callers check or bound it
// first.
int DaysIn(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

bool AnyLayerShown() {
    ZuLayerController* controller = ZuLayerController::Instance();
    if (!controller) return false;
    // A screen to sit over: the Top stack holds overlays (the gold counter) that open with the
    // first screen or before it, and a notice opened over them would end up under that screen.
    const auto& top = controller->layers[static_cast<int>(ZuLayer::Position::Top)];
    return std::any_of(controller->layers.begin(), controller->layers.end(), [&top](const auto& stack) {
        return &stack != &top &&
               std::any_of(stack.begin(), stack.end(), [](const auto& ref) { return static_cast<bool>(ref.Get()); });
    });
}

} // namespace

ZuQuality ZuGameConfig::QualityOf(int level) {
    switch (level) {
        case 1:
        case 2: return {1, 0.5f};
        case 3: return {2, 0.75f};
        case 4: return {2, 1.0f};
        default: return {0, 0.4f};
    }
}

// Tested from the largest threshold down, so each branch has an implied upper bound: 4096 MB
// misses 6001, meets 3401 and gives level 3 with shadows, while 2048 MB gives level 2 without.
void ZuGameConfig::QualityForMemory(int memoryMB, int& level, bool& shadows) {
    if (memoryMB >= 6001) {
        level = 4, shadows = true;
    } else if (memoryMB >= 3401) {
        level = 3, shadows = true;
    } else if (memoryMB >= 1401) {
        level = 2, shadows = false;
    } else if (memoryMB >= 601) {
        level = 1, shadows = false;
    } else {
        level = 0, shadows = false;
    }
}

int ZuGameConfig::FrameRateFor(int refreshRate) {
    if (refreshRate <= 0) return kMaxFrameRate;
    return std::min(refreshRate, kMaxFrameRate);
}

// Zero-padded, fixed-width fields make the 14 digits that ParseUtc cuts by position: 5 March 2024,
// 07:08:09 becomes "20240305070809".
std::string ZuGameConfig::FormatUtc(const Engine::LocalDateTime& utc) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", utc.year, utc.month, utc.day, utc.hour, utc.minute,
                  utc.second);
    return text;
}

std::optional<Engine::LocalDateTime> ZuGameConfig::ParseUtc(std::string_view text) {
    // With 14 digits guaranteed, num can subtract '0' unchecked, and its fields of at most four
    // digits can't overflow an int.
    if (text.size() != 14 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const auto num = [&](size_t at, size_t n) {
        int v = 0;
        for (size_t i = at; i < at + n; ++i) v = v * 10 + (text[i] - '0');
        return v;
    };
    Engine::LocalDateTime t;
    t.year = num(0, 4), t.month = num(4, 2), t.day = num(6, 2);
    t.hour = num(8, 2), t.minute = num(10, 2), t.second = num(12, 2);
    // The order matters: the month range must be tested before DaysIn uses the month as an index.
    // "20230229000000" fails here because February 2023 has 28 days.
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysIn(t.year, t.month) || t.hour > 23 ||
        t.minute > 59 || t.second > 59)
        return std::nullopt;
    return t;
}

// Adds the full months before the date: 1 March 2024 is 1 + 31 + 29 = 61.
int ZuGameConfig::DayOfYear(const Engine::LocalDateTime& date) {
    int day = date.day;
    for (int m = 1; m < date.month; ++m) day += DaysIn(date.year, m);
    return day;
}

void ZuGameConfig::Awake() {
    // An object that didn't get the registration must not be kept across scene loads.
    if (!RegisterInstance()) return;
    Engine::DontDestroyOnLoad(gameObject());
}

void ZuGameConfig::OnDestroy() { UnregisterInstance(); }

void ZuGameConfig::Start() {
    // An unregistered duplicate must not count a session, overwrite the shared settings or start a
    // second update check.
    if (!IsRegistered()) return;
    // -1 stands for no stored level and makes InitQuantity choose one from the device's memory.
    quanlityLevel = Engine::Settings::GetInt(kQualityKey, -1);
    shadowOn = Engine::Settings::GetInt(kShadowKey, 1) == 1;
    LoadUserData(true);
    checkData = Engine::Settings::GetString(kCheckDataKey, "");
    InitQuantity();
    ZuAdsSdk::InitAds();
    // rfind with position 0 is a prefix test; an address starting with "http:" starts no check.
    if (!urlCheck.empty() && urlCheck.rfind("https", 0) == 0) StartSequence(CheckUpdate(urlCheck));
    isInitialized = true;
}

void ZuGameConfig::OnApplicationPause(bool paused) {
    if (paused || !IsRegistered()) return;
    LoadUserData(false);
    if (isFistToday) LogSession();
}

// Refreshes the install time, the first-open and new-day flags and the session counter, then
// saves. Start counts a session on every call, while a return from the background counts one only
// on a new day.
void ZuGameConfig::LoadUserData(bool fromStart) {
    const float storedInstall = Engine::Settings::GetFloat(kTimeInstallKey, -1);
    // The default of -1 marks a missing install time, so a first launch and a stored value of zero
    // or less both record the current time.
    if (storedInstall <= 0) {
        timeInstall = static_cast<float>(ZuCommon::CurrentTimeSeconds());
        Engine::Settings::SetFloat(kTimeInstallKey, timeInstall);
        isFistOpen = true;
    } else {
        timeInstall = storedInstall;
        isFistOpen = false;
    }

    const Engine::LocalDateTime now = Engine::WallClock::UtcNow();
    const std::string lastOpen = Engine::Settings::GetString(kTimeLastOpenKey, "");
    if (lastOpen.empty()) {
        Engine::Settings::SetString(kTimeLastOpenKey, FormatUtc(now));
        isFistToday = true;
    } else {
        isFistToday = false;
        if (const auto last = ParseUtc(lastOpen)) {
            // The day of the year alone is not enough: 5 March 2024 and 6 March 2025 are both day
            // 65, and only the year tells them apart.
            if (last->year != now.year || DayOfYear(*last) != DayOfYear(now)) {
                isFistToday = true;
                Engine::Settings::SetString(kTimeLastOpenKey, FormatUtc(now));
            }
        } else {
            Engine::Log::Warning(std::string(kTimeLastOpenKey) + " '" + lastOpen +
                                 "' is not a yyyyMMddHHmmss time; kept, and the day counts as not new");
        }
    }

    userSessionID = Engine::Settings::GetInt(kUserSessionKey, 0);
    // isFistToday must already be settled here, as it decides whether a return from the background
    // counts.
    if (fromStart || isFistToday) {
        ++userSessionID;
        Engine::Settings::SetInt(kUserSessionKey, userSessionID);
    }
    Engine::Settings::Save();
}

void ZuGameConfig::InitQuantity() {
    // On a first launch this also replaces the shadow flag that Start has just read: a device with
    // 2048 MB ends with shadows off although the stored default is on.
    if (quanlityLevel < 0) QualityForMemory(Engine::DeviceInfo::Get().memoryMB, quanlityLevel, shadowOn);
    SettingQuantity();
}

// Applies the current level and shadow flag to the engine and stores both, so the next launch
// finds a level and skips the choice by memory.
void ZuGameConfig::SettingQuantity() {
    const ZuQuality row = QualityOf(quanlityLevel);
    Engine::QualitySettings::SetQualityLevel(row.engineQuality, true);
    Engine::QualitySettings::SetShadows(shadowOn);
    simplyMesh = row.simplyMesh;
    Engine::QualitySettings::SetTargetFrameRate(FrameRateFor(Engine::DeviceInfo::Get().refreshRate));
    Engine::Settings::SetInt(kQualityKey, quanlityLevel);
    Engine::Settings::SetInt(kShadowKey, shadowOn ? 1 : 0);
}

void ZuGameConfig::SettingQuantity(int level) {
    quanlityLevel = level;
    SettingQuantity();
}

// Changes only the flag; the engine and the stored setting follow at the next SettingQuantity.
void ZuGameConfig::SetShadowOn(bool isOn) { shadowOn = isOn; }

std::string ZuGameConfig::VersionGame() { return Engine::AppInfo::Version(); }

std::string ZuGameConfig::GetVersionGame() {
    return ZuLanguage::GetLanguageTranslation("VERSION") + " " + VersionGame();
}

std::string ZuGameConfig::PlatformLogin() const {
    return androidBuildType == AndroidBuildType::WEBSITE ? "android-website" : "android-store";
}

bool ZuGameConfig::IsZuAnalysticActive() {
    const ZuGameConfig* config = Registered();
    return config && config->zuAnalystics && !config->isDeveloper;
}

void ZuGameConfig::LogSession() {
    if (isFistOpen) Log("first_open");
    if (isFistToday) Log("today_open");
    // The braces read the per-runtime counter out as a plain integer for the log value.
    Log("user_session", {std::string("number"), int32_t{userSessionID}});
}

void ZuGameConfig::LogAds(GameLoggerAdsType adsType, GameLoggerAdsState state, const std::string& placement,
                          ZuKeyValues keyValues) {
    // Log makes the same test; doing it here first avoids building the strings for an event that
    // would be dropped.
    if (!IsZuAnalysticActive()) return;
    // Parameters are one flat list of alternating keys and values, so these three pairs follow the
    // caller's own. The views from ToString need an explicit conversion to std::string.
    keyValues.insert(keyValues.end(), {std::string("type"), std::string(ToString(adsType)), std::string("state"),
                                       std::string(ToString(state)), std::string("placement"), placement});
    Log("log_ads", keyValues);
}

void ZuGameConfig::LogAdsBanner() { Log("ad_show_banner"); }

void ZuGameConfig::LogIAP(double localizedPrice, const std::string& isoCurrencyCode, const std::string& productId) {
    Log("log_iap", {std::string("product_id"), productId, std::string("localize_price"), localizedPrice,
                    std::string("iso_currency_code"), isoCurrencyCode});
}

void ZuGameConfig::LogAdRevenue(const ZuImpressionData& d) {
    Log("ad_revenue",
        {std::string("ad_ad_id"), d.adUnitIdentifier, std::string("ad_ad_network"), d.networkName,
         std::string("ad_ad_type"), d.adType, std::string("ad_mediation"), d.source, std::string("ad_country"),
         d.countryCode, std::string("currency"), d.currency, std::string("revenue"), d.revenue});
}

void ZuGameConfig::Log(const std::string& key, const ZuKeyValues& parameters) {
    if (!IsZuAnalysticActive()) return;
    // The test above has established that a registered configuration and its collector exist, so
    // neither is checked again.
    Registered()->zuAnalystics->Log(key, parameters);
}

void ZuGameConfig::LogZuOnly(const std::string& key, const ZuKeyValues& parameters) { Log(key, parameters); }

// The address is taken by value because the coroutine keeps its own copy across suspension, where
// a reference could dangle.
Engine::Sequence ZuGameConfig::CheckUpdate(std::string url) {
    Engine::HttpClient* http = Engine::HttpClient::ForCurrentRuntime();
    if (!http) co_return;
    struct Answer {
        bool done = false;
        Engine::HttpResponse response;
    };
    // Shared with the callback, so a late response still has somewhere to write if this sequence
    // has already been destroyed.
    auto answer = std::make_shared<Answer>();
    Engine::HttpRequest request;
    request.method = Engine::HttpMethod::Get;
    request.url = std::move(url);
    request.timeoutSeconds = kCheckTimeoutSeconds;
    http->Send(std::move(request), [answer](const Engine::HttpResponse& r) {
        answer->response = r;
        // Set after the response is stored, since the wait below takes it as the sign that the
        // answer is complete.
        answer->done = true;
    });
    // Captures a plain pointer: GCC 12 may destroy a co_await temporary's captured shared_ptr twice.
    const Answer* waiting = answer.get();
    co_await Engine::WaitUntil{[waiting] { return waiting->done; }};
    if (!answer->response.ok()) {
        Engine::Log::Info(std::string("update check: ") + Engine::ToString(answer->response.outcome) + " (" +
                          answer->response.error + "); nothing changes");
        co_return;
    }
    // An empty body ends the check quietly and leaves the stored notice as it was.
    if (answer->response.body.empty()) co_return;
    // A body that is no notice must not replace the last good one (a forced update included).
    if (!ZuCheckData::Parse(answer->response.body)) {
        Engine::Log::Warning("update check: the answer is not a notice document; nothing changes");
        co_return;
    }
    // The raw text is kept rather than the parsed notice, so CheckLock reads a fresh answer and a
    // stored one in the same way.
    checkData = answer->response.body;
    Engine::Settings::SetString(kCheckDataKey, checkData);
    StartSequence(ShowNoticeOverFirstLayer());
}

Engine::Sequence ZuGameConfig::ShowNoticeOverFirstLayer() {
    co_await Engine::WaitUntil{[] { return AnyLayerShown(); }};
    // Another caller may have opened the notice through CheckLock during the wait; without this
    // test it would appear twice.
    if (!noticeShown) CheckLock();
}

std::string ZuGameConfig::NoticeLink(const ZuCheckData& data) {
    if (!data.link_android.empty()) return data.link_android;
    if (!data.link_other.empty()) return data.link_other;
    return kSearchAddress + Engine::EscapeQuery(Engine::AppInfo::ProductName());
}

// Does not look at noticeShown itself, so a direct call can show the notice again.
LPopup* ZuGameConfig::CheckLock() {
    if (checkData.empty()) return nullptr;
    const std::optional<ZuCheckData> data = ZuCheckData::Parse(checkData);
    if (!data) {
        Engine::Log::Warning("update notice: not a notice document; nothing shown");
        return nullptr;
    }
    if (!data->IsShowPopup(VersionGame())) return nullptr;
    // Worked out now and captured by value, because the parsed notice is gone by the time a button
    // is pressed.
    const std::string link = NoticeLink(*data);
    LPopup* popup = LPopup::OpenPopup(
        data->title.empty() ? "NOTICE" : data->title,
        data->message.empty() ? "New version avaiable. Please update!" : data->message, "UPDATE",
        data->is_lock ? "" : "LATE", [link](bool) { ZuCommon::OpenLink(link); }, false, data->is_lock);
    // Set only when a popup really opened, so a failed attempt doesn't suppress the one waiting
    // for the first layer.
    if (popup) noticeShown = true;
    return popup;
}

// Touches only the per-runtime statics; the stored settings and the object's own checkData and
// noticeShown keep their values.
void ZuGameConfig::ResetStatics() {
    quanlityLevel = -1;
    shadowOn = true;
    simplyMesh = 0.4f;
    timeInstall = 0;
    isInitialized = false;
    isFistOpen = false;
    isFistToday = false;
    userSessionID = 0;
}

} // namespace ZuSdk
