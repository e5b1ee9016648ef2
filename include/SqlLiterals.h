#pragma once

#include "platform/LocalTime.h"

#include <cstddef>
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
