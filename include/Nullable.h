#pragma once

#include "platform/LocalTime.h"

#include <stdexcept>
#include <string>
#include <wx/string.h>

/// An SQL text literal of the text: enclosed in single quotes with every single quote
/// doubled. NUL characters are left out, so none reaches a statement.
wxString QuoteSqlText(const wxString& text);

/// The text literal, or the keyword NULL for the empty text (notes are stored so).
wxString SqlTextOrNull(const wxString& text);

/// A catalogue date literal: 'YYYY-MM-DD hh:mm:ss' (local time, 24-hour clock). The
/// stored texts sort and compare in time order.
wxString SqlDateLiteral(const DateTime& time);
/// The stored form of a date: "YYYY-MM-DD hh:mm:ss", zero-padded, 24-hour clock.
std::string DateText(const DateTime& time);
/// Room for the stored form of any date and its terminating NUL.
constexpr size_t DateTextCapacity = 80;
/// Writes the stored form of the date into the buffer; gives its length.
size_t WriteDateText(const DateTime& time, char (&text)[DateTextCapacity]);

/// The text with the LIKE wildcards % and _ and the escape character \ escaped, so that
/// a pattern built from it matches the text literally.
wxString EscapeLikeText(const wxString& text);

/// " LIKE <pattern> ESCAPE '\'": the pattern quoted, its wildcards taken as written, so
/// the literal parts must come from EscapeLikeText.
wxString SqlLike(const wxString& pattern);

/// The value of a nullable column: an int or a text that may be SQL NULL.
template <typename T>
class CNullable
{
public:
    CNullable() : Null(true), Value() {}
    CNullable(const T& value) : Null(false), Value(value) {}

    bool IsNull() const { return Null; }

    T GetValue() const
    {
        if (Null)
            throw std::logic_error("Attempt to get null value.");
        return Value;
    }

    /// The value as an SQL literal, or the keyword NULL.
    wxString ToSqlString() const;

    bool operator==(const CNullable& other) const
    {
        return Null == other.Null && (Null || Value == other.Value);
    }

private:
    bool Null;
    T Value;
};

template <>
inline wxString CNullable<int>::ToSqlString() const
{
    return Null ? wxString("NULL") : wxString::Format("%d", Value);
}

template <>
inline wxString CNullable<wxString>::ToSqlString() const
{
    return Null ? wxString("NULL") : QuoteSqlText(Value);
}
