/*
 * Turns moments into calendar fields or ctime-style text. The reentrant C conversions fill a tm on
 * the caller's stack, and FromTm maps it to a DateTime. The clock is read once per call, so
 * seconds and milliseconds belong to the same moment.
 */
#include "platform/LocalTime.h"

#include <chrono>
#include <locale.h>

namespace
{
DateTime FromTm(const std::tm& parts, long nanoseconds)
{
    DateTime result;
    // tm counts years from 1900 and months from 0: 93 and 5 become 1993 and 6.
    result.Year = parts.tm_year + 1900;
    result.Month = parts.tm_mon + 1;
    result.Day = parts.tm_mday;
    result.Hour = parts.tm_hour;
    result.Minute = parts.tm_min;
    result.Second = parts.tm_sec;
    result.DayOfWeek = parts.tm_wday;
    // Cut, not rounded: 999999999 gives 999, never 1000.
    result.Millisecond = static_cast<int>(nanoseconds / 1000000);
    return result;
}

std::timespec CurrentMoment()
{
    std::timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now;
}
}

namespace LocalTime
{
bool FromMoment(std::time_t seconds, long nanoseconds, DateTime& result)
{
    std::tm parts{};
    // On failure result stays untouched, so Now then returns a DateTime of zeros.
    if (localtime_r(&seconds, &parts) == nullptr)
        return false;
    result = FromTm(parts, nanoseconds);
    return true;
}

DateTime Now()
{
    const std::timespec now = CurrentMoment();
    DateTime result;
    FromMoment(now.tv_sec, now.tv_nsec, result);
    return result;
}

DateTime NowUtc()
{
    const std::timespec now = CurrentMoment();
    std::tm parts{};
    gmtime_r(&now.tv_sec, &parts);
    return FromTm(parts, now.tv_nsec);
}

std::string CTimeText(std::time_t seconds)
{
    // Created once and kept; it makes the day and month names independent of the process's locale.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    std::tm parts{};
    if (localtime_r(&seconds, &parts) == nullptr)
        return "\n";
    char text[64];
    const size_t length = strftime_l(text, sizeof text, "%a %b %d %H:%M:%S %Y\n", &parts, cLocale);
    return std::string(text, length);
}
}
