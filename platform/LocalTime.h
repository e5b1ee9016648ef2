#pragma once

#include <ctime>
#include <string>

/// A calendar date and time of day, the fields a catalogue date text is made of.
struct DateTime
{
    int Year = 0;
    int Month = 0;  ///< 1 to 12
    int Day = 0;    ///< 1 to 31
    int Hour = 0;   ///< 0 to 23
    int Minute = 0;
    int Second = 0;
    int DayOfWeek = 0;  ///< 0 Sunday to 6 Saturday
    int Millisecond = 0;

    bool operator==(const DateTime&) const = default;
};

namespace LocalTime
{
/// The local time of a moment (seconds since 1970, and optionally nanoseconds),
/// by localtime_r of the moment itself. False when the moment cannot be converted.
bool FromMoment(std::time_t seconds, long nanoseconds, DateTime& result);

/// The current local time.
DateTime Now();

/// The current UTC date and time.
DateTime NowUtc();

/// The C run time's ctime text of a moment in local time: 24 characters in the
/// C locale ("Wed Jun 30 21:49:08 1993", the day always in two digits) and a line feed.
std::string CTimeText(std::time_t seconds);
}
