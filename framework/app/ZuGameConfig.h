#pragma once
// ZuGameConfig: the framework's start-up component of the game scene; one per process, it
// survives scene loads (a second one destroys its object at creation). `instance` is null
// until one wakes: readers must cope with none.
//
// First frame (Start), in order: quality level and shadows from the settings; LoadUserData(true)
// (install time, day of last open, session counter); the last update notice ("CHECK_DATA");
// the quality (chosen from the device's memory on a first launch) applied; the framework's ads
// layer (ZuAdsSdk::InitAds); the update check when urlCheck is an "https" address; then
// isInitialized. A return from the background runs LoadUserData(false) and, on a new UTC day,
// LogSession.
//
// The update check is one GET (5 s). An answer that parses as a notice is kept in
// "CHECK_DATA" (anything else keeps the last good one) and shown by CheckLock once the scene's
// layer controller shows its first layer (the notice usually arrives in a scene without
// layers), above that layer. Its buttons open the notice's link through ZuCommon::OpenLink
// whatever the player answered.
//
// Analytics go to the collector `zuAnalystics` only while IsZuAnalysticActive: a collector is
// set and the build is not in developer mode. Main thread only.

#include "framework/services/ZuSettingKeys.h"
#include "platform/engine/RuntimeLocal.h"
#include "platform/engine/ServiceInstance.h"
#include "framework/app/ZuAnalytics.h"
#include "framework/app/ZuCheckData.h"
#include "framework/app/ZuGameLoggerTypes.h"
#include "framework/app/ZuLogValue.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/WallClock.h"

#include <optional>
#include <string>

namespace ZuSdk {

class LPopup;

// One row of the quality table.
struct ZuQuality {
    int engineQuality = 0; // QualitySettings index
    float simplyMesh = 0.4f;
};

struct ZuImpressionData {
    std::string countryCode, networkName, currency, adUnitIdentifier;
    double revenue = 0;
    std::string source, adType;
};

class ZuGameConfig : public Engine::Behaviour, public Engine::ServiceInstance<ZuGameConfig> {
public:
    static constexpr const char* kQualityKey = SettingKeys::Quality.data();
    static constexpr const char* kShadowKey = SettingKeys::Shadow.data();
    static constexpr const char* kTimeInstallKey = SettingKeys::TimeInstall.data();
    static constexpr const char* kTimeLastOpenKey = SettingKeys::TimeLastOpen.data();
    static constexpr const char* kUserSessionKey = SettingKeys::UserSession.data();
    static constexpr const char* kCheckDataKey = SettingKeys::CheckData.data();
    static constexpr float kCheckTimeoutSeconds = 5;
    static constexpr int kMaxFrameRate = 60;

    // --- state of this runtime ---
    static inline Engine::RegisteredInstance<ZuGameConfig> instance; // as Instance(), read as a field
    static inline Engine::RuntimeLocal<int> quanlityLevel{-1};
    static inline Engine::RuntimeLocal<bool> shadowOn{true};
    static inline Engine::RuntimeLocal<float> simplyMesh{0.4f};
    static inline Engine::RuntimeLocal<float> timeInstall{0};
    static inline Engine::RuntimeLocal<bool> isInitialized{false};
    static inline Engine::RuntimeLocal<bool> isFistOpen{false};
    static inline Engine::RuntimeLocal<bool> isFistToday{false};
    static inline Engine::RuntimeLocal<int> userSessionID{0};

    // --- set on the scene object ---
    std::string gameName;
    AndroidBuildType androidBuildType = AndroidBuildType::STORE;
    std::string urlCheck;
    Engine::Ref<ZuAnalytics> zuAnalystics;
    bool isDeveloper = false;
    // --- state ---
    std::string checkData;
    bool noticeShown = false; // CheckLock has shown the notice of this run

    template <class B>
    static void Reflect(B& b) {
        b.Field("gameName", &ZuGameConfig::gameName)
            .Field("androidBuildType", &ZuGameConfig::androidBuildType)
            .Field("urlCheck", &ZuGameConfig::urlCheck)
            .Field("zuAnalystics", &ZuGameConfig::zuAnalystics)
            .Field("isDeveloper", &ZuGameConfig::isDeveloper)
            .Field("checkData", &ZuGameConfig::checkData)
            .Field("noticeShown", &ZuGameConfig::noticeShown);
    }

    // Instance(): the registered configuration (Engine::ServiceInstance), else one in the scenes.

    // The quality table: levels 1-4 as listed, anything else the lowest row.
    static ZuQuality QualityOf(int level);
    // Level and shadows for a device with `memoryMB` of system memory (first launch).
    static void QualityForMemory(int memoryMB, int& level, bool& shadows);
    // Frame rate for a screen refresh rate: capped at 60; an unknown rate (0 or less) is 60.
    static int FrameRateFor(int refreshRate);
    // "yyyyMMddHHmmss" of a UTC time, and back (nullopt for anything else, invalid dates too).
    static std::string FormatUtc(const Engine::LocalDateTime& utc);
    static std::optional<Engine::LocalDateTime> ParseUtc(std::string_view text);
    static int DayOfYear(const Engine::LocalDateTime& date);

    void LoadUserData(bool fromStart);
    void SettingQuantity();
    void SettingQuantity(int level);
    void SetShadowOn(bool isOn);

    static std::string VersionGame();
    static std::string GetVersionGame();
    static std::string Platform() { return "android"; }
    static std::string PlatformDownloadAsset() { return "android"; }
    std::string PlatformLogin() const;

    static bool IsZuAnalysticActive();
    void LogSession();
    static void LogAds(GameLoggerAdsType adsType, GameLoggerAdsState state, const std::string& placement,
                       ZuKeyValues keyValues);
    static void LogAdsBanner();
    static void LogIAP(double localizedPrice, const std::string& isoCurrencyCode, const std::string& productId);
    static void LogAdRevenue(const ZuImpressionData& data);
    static void Log(const std::string& key, const ZuKeyValues& parameters = {});
    static void LogZuOnly(const std::string& key, const ZuKeyValues& parameters = {});

    // Shows the update notice when it applies to this version; the popup, or nullptr.
    LPopup* CheckLock();
    // The link the notice's button opens: link_android, else link_other, else a web search
    // for the product name.
    static std::string NoticeLink(const ZuCheckData& data);

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // This runtime's state back to its start values (tests that restart within one runtime).
    static void ResetStatics();

private:
    void InitQuantity();
    Engine::Sequence CheckUpdate(std::string url);
    Engine::Sequence ShowNoticeOverFirstLayer();
};

} // namespace ZuSdk
