#pragma once

/// The interface texts in the user's language.
namespace Translations
{
/// Loads the program's message catalogue for the user's language (from LC_ALL,
/// LC_MESSAGES, LANG or LANGUAGE) from the installed data folder's locale/ folder.
/// No system locale is needed, and numbers keep their decimal point.
void Load();
}
