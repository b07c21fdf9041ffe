#pragma once
// IAdMediation: what the game's ads code needs from an ad mediation SDK. The simulated one
// (SimulatedAdMediation) stands in for it on desktop and in tests; a real SDK's adapter
// replaces it through Services::SetAdMediation.
//
// Contracts:
// - Events reach the listeners on the main thread, never from inside the call that caused
//   them (a load, show or initialise), so a listener may call back into the SDK freely.
// - Initialise once with the build's key; until the Initialized event, loads and shows fail.
// - Each interstitial, rewarded and app-open unit holds at most one loaded ad; a show consumes
//   it and a new Load is needed afterwards.
// - A rewarded show ends with Hidden; Reward comes before Hidden when the reward was earned.
//   A show that cannot display ends with DisplayFailed and no Hidden.
// - The key is a secret of the build: implementations never log it.

#include <cstdint>
#include <functional>
#include <string>

namespace Engine {

enum class AdFormat { Interstitial = 0, Rewarded = 1, Banner = 2, AppOpen = 3 };

enum class AdEventType {
    Initialized = 0,
    Loaded = 1,
    LoadFailed = 2,
    DisplayFailed = 3,
    Displayed = 4,
    Clicked = 5,
    Hidden = 6,
    Reward = 7,
    RevenuePaid = 8,
};

enum class AdErrorCode {
    None = 0,
    NoFill = 204,
    NotInitialized = -1,
    InvalidAdUnit = -2,
    NotReady = -3,
    DisplayFailed = -4,
};

enum class BannerPlacement { TopCenter = 0, BottomCenter = 1 };

struct AdColor {
    float r = 0, g = 0, b = 0, a = 0;
};

// One event. The text fields describe the ad (the unit always; the rest when known).
struct AdEvent {
    AdEventType type = AdEventType::Initialized;
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    std::string networkName;
    std::string placement; // as the SDK reports it
    double revenue = 0;    // US dollars, RevenuePaid only
    AdErrorCode error = AdErrorCode::None;
};

using AdListener = std::function<void(const AdEvent&)>;

class IAdMediation {
public:
    virtual ~IAdMediation() = default;

    // Listeners run in the order they were added. Returns a token for RemoveListener.
    virtual int AddListener(AdListener listener) = 0;
    virtual void RemoveListener(int token) = 0;

    virtual void Initialize(const std::string& sdkKey) = 0;
    virtual bool IsInitialized() const = 0;
    // The mediation platform's name and its identifier as an ad-revenue source.
    virtual std::string PlatformName() const = 0;

    virtual void Load(AdFormat format, const std::string& adUnitId) = 0;
    virtual bool IsReady(AdFormat format, const std::string& adUnitId) const = 0;
    // Full-screen formats only. `placement` is reported back with the events.
    virtual void Show(AdFormat format, const std::string& adUnitId, const std::string& placement) = 0;

    // Banners are created hidden-or-shown per the calls below and load themselves.
    virtual void CreateBanner(const std::string& adUnitId, BannerPlacement placement) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, AdColor color) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
};

const char* ToString(AdFormat format);
const char* ToString(AdErrorCode code);

} // namespace Engine
