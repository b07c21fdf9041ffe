#pragma once
// ZuRemoteConfig: the framework ads layer's tunable values. One record, CONFIG, holding the
// defaults; nothing replaces it in this build. Only the two open-ad values are read
// (ZuAdsSdk); the rest are kept for the screens that will read them.

namespace ZuSdk {

class ZuRemoteConfig {
public:
    int minLevelToShowInterstitial = 4;
    float timeBetweenShowInterstitial = 20;
    long minLevelToShowBanner = 3;
    float timeBetweenShowOpenAd = 30; // seconds of unscaled game time between two open ads
    int minPlayStartShowOpenAd = 1;   // open-ad requests refused on a new installation
    int levelShowRate = 5;
    int lvSelectSkillShowAd = 20;
    float holdStart = 0.2f;
    float delayShowInter = 30;
    int penaltyStageMax = 30;

    static ZuRemoteConfig CONFIG;
};

} // namespace ZuSdk
