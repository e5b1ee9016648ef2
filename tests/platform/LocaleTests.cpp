// The process takes the user's locale: a program of its own, since the locale is the
// whole process's.

#include "platform/SystemError.h"
#include "platform/Translations.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <libintl.h>
#include <wx/init.h>
#include <wx/translation.h>

TEST(UserLocale, SystemAndToolkitTextsFollowTheUsersLanguageWhileNumbersKeepTheirPoint)
{
    setenv("LC_ALL", "ru_RU.UTF-8", 1);
    wxInitializer library;
    Translations::UseUserLocale();
    Translations::Load();

    EXPECT_EQ(SystemError::Text(ENOENT), "Нет такого файла или каталога");
    // GTK's own texts come from its catalogue in the same locale.
    EXPECT_STREQ(dgettext("gtk30", "_Cancel"), "_Отмена");
    // wxWidgets' own messages.
    EXPECT_EQ(wxGetTranslation("Yes", "wxstd-3.2"), wxString::FromUTF8("Да"));

    char number[16];
    std::snprintf(number, sizeof number, "%.1f", 1.5);
    EXPECT_STREQ(number, "1.5");
    EXPECT_EQ(wxString::Format("%.1f", 2.5), "2.5");
    wxTranslations::Set(nullptr);
}
