#pragma once
// Unix milliseconds of a UTC calendar time, for tests that pin the wall clock.

#include <cstdint>
#include <ctime>

namespace TestSupport {

inline int64_t UtcMs(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return static_cast<int64_t>(timegm(&t)) * 1000;
}

} // namespace TestSupport
