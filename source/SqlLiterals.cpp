#include "Nullable.h"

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
