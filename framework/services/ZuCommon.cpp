#include "framework/services/ZuCommon.h"

#include "framework/services/ZuLocalTime.h"
#include "platform/engine/Journal.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Log.h"

#include <SDL.h>

#include <cctype>
#include <cmath>
#include <cstdio>

namespace ZuSdk {
namespace {

// Decimal digits of a whole, non-negative double (exact: every double of that kind is an
// integer whose digits printf reproduces).
std::string WholeDigits(double whole) {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", whole);
    return buffer;
}

std::string GroupThousands(const std::string& digits, char separator) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    const size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out.append(digits, 0, lead);
    for (size_t at = lead; at < digits.size(); at += 3) {
        out.push_back(separator);
        out.append(digits, at, 3);
    }
    return out;
}

// 1000^index; exact up to index 7, correctly rounded beyond.
double PowerOf1000(int index) { return std::pow(10.0, 3.0 * index); }

ZuCommon::LinkOpener& InstalledOpener() {
    static ZuCommon::LinkOpener opener;
    return opener;
}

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
    if (whole == 0) return "0";
    const double magnitude = std::fabs(whole);
    std::string text =
        magnitude < 1000 ? WholeDigits(magnitude) : GroupThousands(WholeDigits(magnitude), comma == "," ? ',' : '.');
    return whole < 0 ? "-" + text : text;
}

std::string ZuCommon::ConvertSubMoneyString(double money, double subMin, std::string_view comma) {
    if (!(money >= 1)) return "0";
    if (std::isinf(money)) return "0";
    // The largest index with 1000^index <= money, found by comparison: log(money, 1000) in
    // floating point lands just below whole numbers (10^6 would give index 1).
    int index = 0;
    while (index < 110 && PowerOf1000(index + 1) <= money) ++index;
    if (money < subMin || index == 0) return ConvertStringMoney(money, comma);

    std::string unit;
    if (index < static_cast<int>(units.size())) {
        unit = units[static_cast<size_t>(index)];
    } else {
        unit.push_back(static_cast<char>(charA + (index - 5) / 26));
        unit.push_back(static_cast<char>(charA + (index - 5) % 26));
    }
    // Hundredths of the unit. Dividing by 1000^index / 100 (a whole power of ten) in one step
    // keeps whole amounts exact; dividing by 1000^index first and scaling by 100 afterwards
    // turns 1150 into 114.99999… hundredths and shows "1.14K".
    const double hundredths = std::floor(money / std::pow(10.0, 3.0 * index - 2));
    const auto h = static_cast<long long>(hundredths); // < 100000: the value is below 1000
    std::string text = std::to_string(h / 100);
    const long long fraction = h % 100;
    if (fraction != 0) {
        text.push_back('.');
        text.push_back(static_cast<char>('0' + fraction / 10));
        if (fraction % 10 != 0) text.push_back(static_cast<char>('0' + fraction % 10));
    }
    return text + unit;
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
    if (index < 0 || index >= kSystemLanguageCount) return kCountryCodes[kSystemLanguageCount - 1];
    return kCountryCodes[index];
}

std::string ZuCommon::GetDeviceCountryCode() {
    if (const std::optional<SystemLanguage> language = ZuSystemLanguage::Read())
        return std::string(CountryCodeOf(*language));
    return std::string(kCountryCodes[Engine::Random::Range(0, kSystemLanguageCount)]);
}

Engine::GameObject* ZuCommon::CreateSceneObject(const Engine::GameObject* prefab, Engine::Transform* content,
                                                bool autoActive) {
    if (!prefab) {
        Engine::Log::Warning("ZuCommon.CreateSceneObject: no template given; nothing created");
        return nullptr;
    }
    Engine::GameObject* copy = Engine::Instantiate(*prefab, content);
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
    child->SetLocalPosition(glm::vec3(0.0f));
    child->SetLocalScale(glm::vec3(1.0f));
    if (!ignoreRotate) child->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    child->gameObject()->SetActive(true);
}

bool ZuCommon::CheckResponseError(std::string_view data) {
    if (data.empty()) return true;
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
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) clean = false;
    if (!web || !clean) {
        Engine::Log::Warning("ZuCommon.OpenLink: refused \"" + std::string(url.substr(0, 200)) +
                             "\": only http and https addresses are opened");
        return false;
    }
    const std::string address(url);
    Engine::Journal::Count("link", address);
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
