/*
 * Converts between 14-digit text and calendar fields, and measures the time between two local
 * times. Differences and weekdays both rest on one day count from 1970-01-01. Parse checks its
 * fields before counting, while Format and SecondsBetween take theirs as given.
 */
#include "framework/services/ZuLocalTime.h"

#include <cstdint>
#include <cstdio>

namespace ZuSdk {
namespace {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month indexes the table, so it must already be 1 to 12.
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year, which puts the leap day last in
    // the shifted year.
    y -= m <= 2;
    // The 399 makes the division round down for negative years: -1 gives -400 / 400 = -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // With March as month 0, the fraction gives the days before a month: April gives (153 * 1 + 2)
    // / 5 = 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

double SecondsOf(const Engine::LocalDateTime& t) {
    const int64_t days = DaysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day));
    const int64_t secs = days * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
    return static_cast<double>(secs) + t.millisecond / 1000.0;
}

} // namespace

std::string ZuLocalTime::Format(const Engine::LocalDateTime& t) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buffer;
}

std::string ZuLocalTime::Now() { return Format(Engine::WallClock::LocalNow()); }

std::optional<Engine::LocalDateTime> ZuLocalTime::Parse(std::string_view text) {
    if (text.size() != 14) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    auto number = [&](size_t at, size_t len) {
        int v = 0;
        for (size_t i = at; i < at + len; ++i) v = v * 10 + (text[i] - '0');
        return v;
    };
    Engine::LocalDateTime t;
    t.year = number(0, 4);
    t.month = number(4, 2);
    t.day = number(6, 2);
    t.hour = number(8, 2);
    t.minute = number(10, 2);
    t.second = number(12, 2);
    t.millisecond = 0;
    // The month is tested before DaysInMonth uses it as an index; the || chain stops at the first
    // failure.
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) || t.hour > 23 ||
        t.minute > 59 || t.second > 59)
        return std::nullopt;
    const int64_t days = DaysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day));
    // The remainder of a negative count is negative, so 11 (4 plus a full week) keeps the sum
    // positive: day -1 gives 10 % 7 = 3, a Wednesday.
    t.dayOfWeek = static_cast<int>(((days % 7) + 11) % 7); // 1970-01-01 was a Thursday (4)
    return t;
}

double ZuLocalTime::SecondsBetween(const Engine::LocalDateTime& from, const Engine::LocalDateTime& to) {
    return SecondsOf(to) - SecondsOf(from);
}

} // namespace ZuSdk
