#pragma once

/// The interface texts in the user's language.
namespace Translations
{
/// Loads the program's message catalogue for the user's language (from LC_ALL,
/// LC_MESSAGES, LANG or LANGUAGE) from the installed data folder's locale/ folder.
/// No system locale is needed for these, and numbers keep their decimal point.
void Load();

/// Takes the C library's and the toolkit's locale from the environment, as the user set
/// it, so that their own texts (file dialogs, system error texts) are in the user's
/// language too, while numbers keep their decimal point. Once, before the first window.
void UseUserLocale();
}
