/*
 * Turns amounts into display text, answers clock and language questions, prepares scene objects
 * and checks web input. The functions are largely independent of each other, and the only
 * changeable state held here is the replaceable link opener. Both money functions work on decimal
 * digits, and the short form falls back on the whole form for small amounts.
 */
#include "framework/services/ZuCommon.h"

#include "framework/services/ZuLocalTime.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ZuSdk {
namespace {

// Decimal digits of a whole, non-negative double (exact: every double of that kind is an
// integer whose digits printf reproduces).
std::string WholeDigits(double whole) {
    // The largest finite double has 309 digits before the point, so 400 bytes hold any whole value
    // and the terminator.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", whole);
    return buffer;
}

std::string GroupThousands(const std::string& digits, char separator) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    // The first group takes the one or two digits left over, or a full three when the length
    // divides evenly, so no separator ever leads: "1234567" starts with "1" and gives 1.234.567,
    // "123456" starts with "123".
    const size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out.append(digits, 0, lead);
    for (size_t at = lead; at < digits.size(); at += 3) {
        out.push_back(separator);
        out.append(digits, at, 3);
    }
    return out;
}

ZuCommon::LinkOpener& InstalledOpener() {
    static ZuCommon::LinkOpener opener;
    return opener;
}

// The position is the language's number, so the order must follow SystemLanguage. The last entry
// doubles as the fallback for numbers out of range. Codes repeat (ES, CN, FR, NO), so a code
// cannot be mapped back to one language.
constexpr std::string_view kCountryCodes[kSystemLanguageCount] = {
    "ZA", "SA", "FR", "BY", "BG", "ES", "CN", "CZ", "DK", "NL", "US", "EE", "NO",      "FI", "FR",
    "DE", "GR", "IL", "HU", "IS", "ID", "IT", "JP", "KR", "LV", "LT", "NO", "PL",      "PT", "RO",
    "RU", "RS", "SK", "SI", "ES", "SE", "TH", "TR", "UA", "VN", "CN", "CN", "UNKNOWN",
};

} // namespace

const std::array<glm::vec3, 8> ZuCommon::boxExtents = {
    glm::vec3(1, 1, 1),  glm::vec3(1, 1, -1),  glm::vec3(1, -1, 1),  glm::vec3(1, -1, -1),
    glm::vec3(-1, 1, 1), glm::vec3(-1, 1, -1), glm::vec3(-1, -1, 1), glm::vec3(-1, -1, -1),
};

std::string ZuCommon::ConvertStringMoney(double money, std::string_view comma) {
    if (!std::isfinite(money)) return "0";
    const double whole = std::trunc(money);
    // Tested after truncation, so -0.5, which truncates to negative zero, gives "0" and not "-0".
    if (whole == 0) return "0";
    const double magnitude = std::fabs(whole);
    // The sign is taken off before grouping, because GroupThousands counts characters and would
    // treat "-" as a digit: -123456 must give -123.456, not -.123.456.
    std::string text =
        magnitude < 1000 ? WholeDigits(magnitude) : GroupThousands(WholeDigits(magnitude), comma == "," ? ',' : '.');
    return whole < 0 ? "-" + text : text;
}

std::string ZuCommon::ConvertSubMoneyString(double money, double subMin, std::string_view comma) {
    // Written as a negated comparison so that NaN, for which every comparison is false, also ends
    // here.
    if (!(money >= 1)) return "0";
    if (std::isinf(money)) return "0";
    // Index and digits come from the amount's shortest round-trip decimal text ("1e+27",
    // "1.15e+03"): dividing by 1000^index in binary lands just below whole values from 1e27
    // on (showing "0.99ae" for 1e27), and 1000^index itself stops being exact beyond 1e22.
    char buffer[64];
    // For 1234567 the text is "1.234567e+06": the mantissa becomes "1234567", the exponent 6 and
    // the index 2, so one whole digit and two decimals give "1.23M".
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, money, std::chars_format::scientific);
    if (ec != std::errc()) return "0";
    const std::string_view text(buffer, static_cast<size_t>(end - buffer));
    const size_t e = text.find('e');
    std::string mantissa; // significant digits, the first one before the decimal point
    for (char ch : text.substr(0, e))
        if (ch != '.') mantissa.push_back(ch);
    // The view is not null-terminated, hence the copy; atoi accepts the leading "+" of the
    // exponent.
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    const int index = exponent / 3; // money >= 1, so exponent >= 0
    if (money < subMin || index == 0) return ConvertStringMoney(money, comma);

    std::string unit;
    if (index < static_cast<int>(units.size())) {
        unit = units[static_cast<size_t>(index)];
    } else {
        // Index 5 gives "aa", 30 gives "az" and 31 gives "ba". The largest double has exponent
        // 308, hence index 102 and "dt", so two letters are enough for every amount.
        unit.push_back(static_cast<char>(charA + (index - 5) / 26));
        unit.push_back(static_cast<char>(charA + (index - 5) % 26));
    }
    // The value in its unit has 1 + exponent % 3 whole digits; two decimals follow, truncated.
    const size_t whole = static_cast<size_t>(1 + exponent % 3);
    // Short mantissas are padded, never cut. 200000 has the mantissa "2" but needs three whole
    // digits; it becomes "20000" and reads "200K". Without the zeros, the substr starting at the
    // decimals would throw.
    mantissa.resize(std::max(mantissa.size(), whole + 2), '0');
    std::string out = mantissa.substr(0, whole);
    std::string decimals = mantissa.substr(whole, 2);
    while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
    // Only trailing zeros have been dropped: "50" shows as ".5", "05" stays ".05", and "00" leaves
    // no point at all.
    if (!decimals.empty()) out += "." + decimals;
    return out + unit;
}

std::shared_ptr<const Engine::Sprite> ZuCommon::ConvertTexture2DSprite(const ZuTexture& texture,
                                                                       std::string_view sprName) {
    return Engine::Sprite::FromTexture(std::string(sprName), texture);
}

int64_t ZuCommon::CurrentTimeMiliseconds() { return Engine::WallClock::NowUnixMs() - dtStart; }

int64_t ZuCommon::CurrentTimeSeconds() { return CurrentTimeMiliseconds() / 1000; }

bool ZuCommon::IsSameDay(const Engine::LocalDateTime& last, const Engine::LocalDateTime& now) {
    return last.day == now.day && last.month == now.month && last.year == now.year;
}

std::optional<bool> ZuCommon::IsSameDay(std::string_view last, const Engine::LocalDateTime& now) {
    const std::optional<Engine::LocalDateTime> parsed = ZuLocalTime::Parse(last);
    if (!parsed) return std::nullopt;
    return IsSameDay(*parsed, now);
}

std::string_view ZuCommon::CountryCodeOf(SystemLanguage language) {
    const int index = static_cast<int>(language);
    // The returned view refers to a string literal, so callers may keep it for as long as they
    // like.
    if (index < 0 || index >= kSystemLanguageCount) return kCountryCodes[kSystemLanguageCount - 1];
    return kCountryCodes[index];
}

std::string ZuCommon::GetDeviceCountryCode() {
    if (const std::optional<SystemLanguage> language = ZuSystemLanguage::Read())
        return std::string(CountryCodeOf(*language));
    // The whole table takes part, so "UNKNOWN" can be drawn too. The draw also advances the
    // generator that Shuffle uses, which shifts later shuffles in a seeded run.
    return std::string(kCountryCodes[Engine::Random::Range(0, kSystemLanguageCount)]);
}

Engine::GameObject* ZuCommon::CreateSceneObject(const Engine::GameObject* prefab, Engine::Transform* content,
                                                bool autoActive) {
    if (!prefab) {
        Engine::Log::Warning("ZuCommon.CreateSceneObject: no template given; nothing created");
        return nullptr;
    }
    Engine::GameObject* copy = Engine::Instantiate(*prefab, content);
    // Position and scale are reset, but rotation is not touched here, unlike in SetParent.
    copy->transform()->SetLocalPosition(glm::vec3(0.0f));
    copy->transform()->SetLocalScale(glm::vec3(1.0f));
    if (autoActive) copy->SetActive(true);
    return copy;
}

Engine::GameObject* ZuCommon::CreateSceneObject(const Engine::Template& prefab, Engine::Transform* content,
                                                bool autoActive) {
    Engine::GameObject* copy = Engine::Instantiate(prefab, content);
    copy->transform()->SetLocalPosition(glm::vec3(0.0f));
    copy->transform()->SetLocalScale(glm::vec3(1.0f));
    if (autoActive) copy->SetActive(true);
    return copy;
}

void ZuCommon::SetParent(Engine::Transform* child, Engine::Transform* parent, bool ignoreRotate) {
    if (!child) return;
    child->SetParent(parent, false);
    // These values are relative to the parent, so they are set after the attachment.
    child->SetLocalPosition(glm::vec3(0.0f));
    child->SetLocalScale(glm::vec3(1.0f));
    if (!ignoreRotate) child->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    child->gameObject()->SetActive(true);
}

bool ZuCommon::CheckResponseError(std::string_view data) {
    if (data.empty()) return true;
    // A marker counts anywhere in the text and in exactly this letter case, so a payload that
    // merely carries an HTML fragment such as "<div" is also reported as an error page.
    for (std::string_view marker : {"<!DOCTYPE ", "<?xml version=", "<Error><Code>", "<div", "<head>"})
        if (data.find(marker) != std::string_view::npos) return true;
    return false;
}

bool ZuCommon::OpenLink(std::string_view url) {
    std::string lower(url.substr(0, 8));
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool web =
        (lower.starts_with("http://") && url.size() > 7) || (lower.starts_with("https://") && url.size() > 8);
    bool clean = true;
    // The cast keeps bytes from 0x80 up from turning negative where char is signed, which would
    // make them count as control characters.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) clean = false;
    if (!web || !clean) {
        Engine::Log::Warning("ZuCommon.OpenLink: refused \"" + std::string(url.substr(0, 200)) +
                             "\": only http and https addresses are opened");
        return false;
    }
    const std::string address(url);
    // Consulted only after the checks, so a replacement opener receives the same accepted
    // addresses as the system browser, and its answer is returned unchanged.
    if (const LinkOpener& opener = InstalledOpener()) return opener(address);
    if (SDL_OpenURL(address.c_str()) != 0) {
        Engine::Log::Warning("ZuCommon.OpenLink: the system could not open the address: " +
                             std::string(SDL_GetError()));
        return false;
    }
    return true;
}

void ZuCommon::SetLinkOpener(LinkOpener opener) { InstalledOpener() = std::move(opener); }

} // namespace ZuSdk
