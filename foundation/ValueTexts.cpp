/*
 * Converts setting values to their texts and back. Each pair of enumeration or boolean functions
 * shares one table and one error message, which ToText uses to index by value and FromText to
 * search by text. TextToInt stands apart: it scans the digits itself and takes any text without an
 * error.
 */
#include "foundation/ValueTexts.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <stdexcept>

namespace
{
// The enumerations run from 0 without gaps, so a value is its text's index.
constexpr const char* BoolTexts[] = {"False", "True"};
constexpr const char* FileIconsStyleTexts[] = {"Default", "Explorer", "CategoryBased"};
constexpr const char* UnitsOrderTexts[] = {"Chronological", "Alphabetic"};
constexpr const char* BackupFrequencyTexts[] = {"Day", "Week", "Month", "Year"};

template <typename Value, size_t Count>
wxString ToText(const char* const (&texts)[Count], Value value, const char* error)
{
    // Widened to a signed type, so a negative or too large value fails the check below instead of
    // reading outside the table.
    const auto index = static_cast<long long>(value);
    if (index < 0 || index >= static_cast<long long>(Count))
        throw std::logic_error(error);
    return texts[index];
}

// Callers must name Value, as no argument reveals it. The position of the equal text becomes the
// value: "Week" gives 1.
template <typename Value, size_t Count>
Value FromText(const char* const (&texts)[Count], const wxString& text, const char* error)
{
    for (size_t i = 0; i < Count; ++i)
    {
        if (text == texts[i])
            return static_cast<Value>(i);
    }
    throw std::logic_error(error);
}

bool IsBlank(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
}

wxString BoolToText(bool value)
{
    return ToText(BoolTexts, value, "Invalid boolean string.");
}

bool TextToBool(const wxString& text)
{
    return FromText<bool>(BoolTexts, text, "Invalid boolean string.");
}

int TextToInt(const wxString& text)
{
    auto it = text.begin();
    while (it != text.end() && IsBlank(*it))
        ++it;
    bool negative = false;
    if (it != text.end() && (*it == '+' || *it == '-'))
    {
        negative = *it == '-';
        ++it;
    }
    // The largest magnitude allowed: 2147483648 after a minus sign, otherwise 2147483647. INT_MIN
    // is widened first because negating it as an int would overflow.
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(INT_MIN) : INT_MAX;
    std::int64_t value = 0;
    // Limiting after every digit keeps the next product far below the 64-bit range, however long
    // the number is. "99999999999" reaches 2147483647 at its tenth digit and stays there.
    for (; it != text.end() && *it >= '0' && *it <= '9'; ++it)
        value = std::min<std::int64_t>(value * 10 + (*it - '0'), limit);
    return static_cast<int>(negative ? -value : value);
}

wxString FileIconsStyleToText(FileIconsStyle value)
{
    return ToText(FileIconsStyleTexts, value, "Unknown file icon style.");
}

FileIconsStyle TextToFileIconsStyle(const wxString& text)
{
    return FromText<FileIconsStyle>(FileIconsStyleTexts, text, "Unknown file icon style.");
}

wxString UnitsOrderToText(UnitsOrder value)
{
    return ToText(UnitsOrderTexts, value, "Unknown units order.");
}

UnitsOrder TextToUnitsOrder(const wxString& text)
{
    return FromText<UnitsOrder>(UnitsOrderTexts, text, "Unknown units order.");
}

wxString BackupFrequencyToText(BackupFrequency value)
{
    return ToText(BackupFrequencyTexts, value, "Unknown backup frequency.");
}

BackupFrequency TextToBackupFrequency(const wxString& text)
{
    return FromText<BackupFrequency>(BackupFrequencyTexts, text, "Unknown backup frequency.");
}
