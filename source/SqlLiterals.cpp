#include "SqlLiterals.h"

#include <cstdio>

namespace
{
const wxUniChar LikeEscape = '\\';
}

wxString QuoteSqlText(const wxString& text)
{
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

std::string DateText(const DateTime& time)
{
    // Formatted by the C library, at a fraction of wxString::Format's cost: an add makes
    // two of these for every file.
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.Year, time.Month, time.Day, time.Hour,
                  time.Minute, time.Second);
    return text;
}

wxString SqlDateLiteral(const DateTime& time)
{
    return wxString::FromAscii(("'" + DateText(time) + "'").c_str());
}

wxString EscapeLikeText(const wxString& text)
{
    wxString escaped;
    escaped.reserve(text.length());
    for (wxUniChar c : text)
    {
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
