#pragma once
// KelvoConfig: the build's SDK settings, read from the text resource "KelvoSdk/kelvo-service"
// (key=value lines, see TextFields.h) by Init(), with the game's --config values on top.
//
// Secrets: mediationSdkKey, appToken and the attribution tokens are build settings. They are
// never logged, dumped or shown; there is no built-in key (an empty key leaves ads off).

#include "platform/json/JsonRecord.h"
#include "sdk/TextFields.h"

#include <string>

namespace Kelvo {

class KelvoConfig {
public:
    static constexpr const char* kResource = "KelvoSdk/kelvo-service";
    static constexpr const char* kPlaceholderAppToken = "demo";
    static constexpr const char* kDefaultLogBaseUrl = "https://log.kelvo.example/log/v1";
    static constexpr const char* kDefaultFeedbackUrl = "https://forms.kelvo.example/feedback/formResponse";
    static constexpr const char* kDefaultStoreUrl = "https://store.kelvo.example/apps/details";

    std::string appToken = kPlaceholderAppToken; // the app at the event-log service
    bool freeAds = false;                        // no ads at all, rewards granted at once
    std::string mediationSdkKey;
    std::string mediationBannerBottom;
    std::string mediationBannerTop;
    std::string mediationInterstitial;
    std::string mediationRewarded;
    std::string mediationAppOpen;
    std::string attributionAppToken;
    std::string attributionEventShowInterstitial;
    std::string attributionEventShowRewarded;
    std::string attributionEventCompleteRewarded;
    std::string logBaseUrl = kDefaultLogBaseUrl;   // root of the event-log service's requests
    std::string feedbackUrl = kDefaultFeedbackUrl; // the rating feedback form's response address
    std::string storeUrl = kDefaultStoreUrl;       // the store's app page ("?id=<package>" is added)

    // The current settings: defaults until Init.
    static KelvoConfig CONFIG;

    // Reads the resource into CONFIG (defaults when it is missing or empty), then the overrides.
    static void Init();
    // The record built from `pairs` over the defaults; a key naming no setting is logged (by
    // name only: values may be secrets) and ignored.
    static KelvoConfig FromPairs(const TextPairs& pairs);
    // Values given on the command line; they win over the resource at the next Init.
    static void SetOverrides(TextPairs overrides);
    // CONFIG back to the defaults, overrides dropped.
    static void Reset();

    static constexpr auto JsonFields() {
        return std::make_tuple(
            Engine::JsonField("appToken", &KelvoConfig::appToken), Engine::JsonField("freeAds", &KelvoConfig::freeAds),
            Engine::JsonField("mediationSdkKey", &KelvoConfig::mediationSdkKey),
            Engine::JsonField("mediationBannerBottom", &KelvoConfig::mediationBannerBottom),
            Engine::JsonField("mediationBannerTop", &KelvoConfig::mediationBannerTop),
            Engine::JsonField("mediationInterstitial", &KelvoConfig::mediationInterstitial),
            Engine::JsonField("mediationRewarded", &KelvoConfig::mediationRewarded),
            Engine::JsonField("mediationAppOpen", &KelvoConfig::mediationAppOpen),
            Engine::JsonField("attributionAppToken", &KelvoConfig::attributionAppToken),
            Engine::JsonField("attributionEventShowInterstitial", &KelvoConfig::attributionEventShowInterstitial),
            Engine::JsonField("attributionEventShowRewarded", &KelvoConfig::attributionEventShowRewarded),
            Engine::JsonField("attributionEventCompleteRewarded", &KelvoConfig::attributionEventCompleteRewarded),
            Engine::JsonField("logBaseUrl", &KelvoConfig::logBaseUrl),
            Engine::JsonField("feedbackUrl", &KelvoConfig::feedbackUrl),
            Engine::JsonField("storeUrl", &KelvoConfig::storeUrl));
    }
};

} // namespace Kelvo
