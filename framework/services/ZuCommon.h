#pragma once
// The framework's static toolbox: money texts, Unix time, same-day tests, the device's country
// code, named colours, scene-object helpers, shuffling, error-page detection and opening links.
// Main thread only (the scene helpers and the engine's random generator are not thread-safe).

#include "framework/services/ZuSystemLanguage.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Template.h"
#include "platform/engine/WallClock.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Sprite.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ZuSdk {

// Decoded pixels shared by the sprites that show them (a banner and its wrap-around copy).
using ZuTexture = std::shared_ptr<const Engine::Bitmap>;

class ZuCommon {
public:
    ZuCommon() = delete;

    // Unix epoch (1970-01-01 00:00:00 UTC), in Unix milliseconds.
    static constexpr int64_t dtStart = 0;
    // Unit of each power of 1000 in short money texts.
    static constexpr std::array<std::string_view, 5> units = {"", "K", "M", "B", "T"};
    static constexpr int charA = 97;
    static constexpr std::array<char, 8> specialCharNames = {' ', '.', '*', '!', ',', ';', ':', '`'};
    static const std::array<glm::vec3, 8> boxExtents; // corners (±1, ±1, ±1) of a unit cube

    static constexpr std::string_view HEX_WHITE = "#FFFFFF";
    static constexpr std::string_view HEX_BLACK = "#000000";
    static constexpr std::string_view HEX_RED = "#FF090D";
    static constexpr std::string_view HEX_RED_LIGHT = "#E65D47";
    static constexpr std::string_view HEX_GREEN = "#0F922B";
    static constexpr std::string_view HEX_GREEN_LIGHT = "#CFFF4C";
    static constexpr std::string_view HEX_BLUE = "#3A3BF7";
    static constexpr std::string_view HEX_BLUE_LIGHT = "#00D9F5";
    static constexpr std::string_view HEX_VIOLET = "#9B15EF";
    static constexpr std::string_view HEX_VIOLET_LIGHT = "#CD7DFF";
    static constexpr std::string_view HEX_YELLOW = "#F1DE50";
    static constexpr std::string_view HEX_YELLOW_DARK = "#DDC47A";
    static constexpr std::string_view HEX_YELLOW_LIGHT = "#FFEFA2";
    static constexpr std::string_view HEX_ORANGE = "#D65C2C";
    static constexpr std::string_view HEX_ORANGE_LIGHT = "#FA6C32";
    static constexpr std::string_view HEX_GRAY = "#7C7C7C";
    static constexpr std::string_view HEX_GRAY_LOW = "#707070";
    static constexpr std::string_view HEX_GRAY_LIGHT = "#868686";

    // --- money texts ---
    // The whole amount (fraction dropped towards zero) with "." between thousands from 1000
    // on (1.234.567), or "," when `comma` is exactly ","; negative amounts get a leading "-".
    // "0" when the whole part is 0 or the amount is not finite.
    static std::string ConvertStringMoney(double money, std::string_view comma = "");
    // Short form from `subMin` on: the amount in its power of 1000, truncated to two decimals,
    // without trailing zeros, "." as decimal separator, and the unit ("1.23M", "1.5K", "2K";
    // from 1000^5 on two letters "aa", "ab", … "ba"). Below `subMin` or below 1000 the whole
    // form; below 1 (negative amounts included) "0".
    static std::string ConvertSubMoneyString(double money, double subMin = 0, std::string_view comma = "");

    // --- time ---
    // Unix time of the wall clock, in whole milliseconds / whole seconds.
    static int64_t CurrentTimeMiliseconds();
    static int64_t CurrentTimeSeconds();
    // Whether both times fall on the same calendar day (day, month and year).
    static bool IsSameDay(const Engine::LocalDateTime& last, const Engine::LocalDateTime& now);
    // The same for a "yyyyMMddHHmmss" text; nullopt when the text does not parse, which the
    // caller must handle (it is never treated as a day).
    static std::optional<bool> IsSameDay(std::string_view last, const Engine::LocalDateTime& now);

    // --- device ---
    // Two-letter code for the device's language (see CountryCodeOf); when the language cannot
    // be read, an entry of the table drawn at random with the engine's generator.
    static std::string GetDeviceCountryCode();
    // "ZA", "SA", … "VN", "CN", "CN", "UNKNOWN": the table entry of the language's number.
    static std::string_view CountryCodeOf(SystemLanguage language);

    // --- scene objects ---
    // A copy of `prefab` under `content`, at local position 0 and local scale 1, activated when
    // `autoActive` (otherwise as active as the original). nullptr when `prefab` is null.
    static Engine::GameObject* CreateSceneObject(const Engine::GameObject* prefab, Engine::Transform* content,
                                                 bool autoActive);
    static Engine::GameObject* CreateSceneObject(const Engine::Template& prefab, Engine::Transform* content,
                                                 bool autoActive);
    // The same, answering the copy's component T (nullptr when it has none).
    template <class T>
    static T* CreateSceneObject(const T* prefab, Engine::Transform* content, bool autoActive) {
        if (!prefab) return nullptr;
        Engine::GameObject* copy = CreateSceneObject(prefab->gameObject(), content, autoActive);
        return copy ? copy->GetComponent<T>() : nullptr;
    }
    // Attaches `child` to `parent` at local position 0, local scale 1 and (unless
    // `ignoreRotate`) local rotation 0, then activates the child's object.
    static void SetParent(Engine::Transform* child, Engine::Transform* parent, bool ignoreRotate);

    // --- images ---
    // A sprite over the whole texture (0, 0, width, height), pivot at the centre, named
    // `sprName` when that is not empty; nullptr for a null or empty texture.
    static std::shared_ptr<const Engine::Sprite> ConvertTexture2DSprite(const ZuTexture& texture,
                                                                        std::string_view sprName);
    // Fetches `url` as an image (http or https, redirects followed, at most kImageAnswerCap
    // bytes) and calls `action` exactly once on a later frame: the decoded picture, or nullptr
    // on any failure (refused address, HTTP error, time-out, not an image). Without a running
    // engine `action` gets nullptr at once. Guard `action` with a handle: its owner may be gone.
    static void DownloadImageFromURL(const std::string& url, std::function<void(ZuTexture texture)> action);
    // The same transfer handing over the encoded file instead (for callers that store it);
    // nullopt on failure. Decoding is left to the caller.
    static void DownloadImageBytes(const std::string& url, std::function<void(std::optional<std::string> bytes)> done);
    static constexpr float kImageTimeoutSeconds = 60;

    // --- lists ---
    // A new list holding the elements of `list` in uniformly random order (engine generator, so
    // seeded runs repeat); `list` is left empty.
    template <class T>
    static std::vector<T> Shuffle(std::vector<T>& list) {
        std::vector<T> result;
        result.reserve(list.size());
        while (!list.empty()) {
            const int at = Engine::Random::Range(0, static_cast<int>(list.size()));
            result.push_back(std::move(list[static_cast<size_t>(at)]));
            list.erase(list.begin() + at);
        }
        return result;
    }

    // --- web ---
    // True when `data` is empty or looks like an HTML or XML error page rather than data.
    static bool CheckResponseError(std::string_view data);
    // Opens an "http://" or "https://" address (scheme in any case, no spaces or control
    // characters) in the system browser. Anything else is refused with a log line, so a
    // remote value cannot launch other URL handlers. Returns whether the browser was asked.
    static bool OpenLink(std::string_view url);
    // Replaces the browser launcher (tests); an empty function restores the system's.
    using LinkOpener = std::function<bool(const std::string& url)>;
    static void SetLinkOpener(LinkOpener opener);
};

} // namespace ZuSdk
