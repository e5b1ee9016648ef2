/*
 * Turns text, dates and LIKE patterns into pieces of SQL. For a pattern the order matters:
 * EscapeLikeText treats the literal text first, the caller then adds its own wildcards, and
 * SqlLike quotes the whole and names the escape character.
 */
#include "SqlLiterals.h"

#include <cstdio>

namespace
{
const wxUniChar LikeEscape = '\\';
}

wxString QuoteSqlText(const wxString& text)
{
    // Doubling keeps a quote inside the literal: O'Neil becomes 'O''Neil'. NUL is dropped because
    // the statement reaches SQLite as a C string, which would end there.
    wxString literal;
    literal.reserve(text.length() + 2);
    literal += '\'';
    for (wxUniChar c : text)
    {
        if (c == '\'')
            literal += "''";
        else if (c != '\0')
            literal += c;
    }
    literal += '\'';
    return literal;
}

wxString SqlTextOrNull(const wxString& text)
{
    return text.empty() ? wxString("NULL") : QuoteSqlText(text);
}

size_t WriteDateText(const DateTime& time, char (&text)[DateTextCapacity])
{
    // By hand for every date a calendar shows: an add makes two of these for every file.
    const auto fits = [](int value, int limit) { return value >= 0 && value < limit; };
    // The digit writer below has no room for a sign or an extra digit: year 12345 would come out
    // as 2345. Such values go to snprintf.
    if (!fits(time.Year, 10000) || !fits(time.Month, 100) || !fits(time.Day, 100) || !fits(time.Hour, 100) ||
        !fits(time.Minute, 100) || !fits(time.Second, 100))
    {
        const int length = std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.Year, time.Month,
                                         time.Day, time.Hour, time.Minute, time.Second);
        return static_cast<size_t>(length);
    }
    char* out = text;
    const auto digits = [&out](int value, int count) {
        // Filling from the right gives the leading zeros: 7 in two places writes '7', then '0'.
        for (int i = count - 1; i >= 0; --i, value /= 10)
            out[i] = static_cast<char>('0' + value % 10);
        out += count;
    };
    const auto separated = [&](char separator, int value) {
        *out++ = separator;
        digits(value, 2);
    };
    digits(time.Year, 4);
    separated('-', time.Month);
    separated('-', time.Day);
    separated(' ', time.Hour);
    separated(':', time.Minute);
    separated(':', time.Second);
    *out = '\0';
    return static_cast<size_t>(out - text);
}

std::string DateText(const DateTime& time)
{
    char text[DateTextCapacity];
    return std::string(text, WriteDateText(time, text));
}

wxString SqlDateLiteral(const DateTime& time)
{
    char text[DateTextCapacity];
    const size_t length = WriteDateText(time, text);
    return "'" + wxString::FromAscii(text, length) + "'";
}

wxString EscapeLikeText(const wxString& text)
{
    wxString escaped;
    escaped.reserve(text.length());
    for (wxUniChar c : text)
    {
        // The escape character needs escaping too, or a backslash in the text would act on the
        // character after it. 50%_a becomes 50\%\_a.
        if (c == '%' || c == '_' || c == LikeEscape)
            escaped += LikeEscape;
        escaped += c;
    }
    return escaped;
}

wxString SqlLike(const wxString& pattern)
{
    return " LIKE " + QuoteSqlText(pattern) + " ESCAPE '" + wxString(LikeEscape) + "'";
}
