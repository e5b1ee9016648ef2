#pragma once

#include "InterfaceTest.h"
#include "shell/MainFrame.h"
#include "shell/ShelvaraApp.h"
#include "shell/ShelvaraDoc.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>
#include <string>
#include <wx/string.h>

/// Runs sessions of the program in this process: a test starts the application as the
/// program does after its one-instance check, and a session ends when its main window
/// has gone. Each test begins with the default settings and no recent files.
class ApplicationTest : public testing::Test
{
protected:
    ApplicationTest();
    ~ApplicationTest() override;

    static CShelvaraApp& App();
    /// Starts a session with the file named on the command line (empty: none).
    bool Start(const wxString& commandLineFile = "");
    CMainFrame& Frame();
    CShelvaraDoc& Document();
    bool SessionRunning() const;
    /// Closes the main window as the user does and waits until the session has ended.
    void Close();
    /// Sends a command as a menu of the menu bar does.
    void ChooseMenuItem(int id);

    /// A catalogue file made from the template in the test's folder, then changed by the
    /// statements.
    std::string MakeCatalogue(const std::string& name, const wxString& sql = "");
    /// The recent-file list as the next start reads it.
    static std::vector<wxString> SavedRecentFiles();
    /// Saves the recent-file list as a previous run would have left it.
    static void SaveRecentFiles(const std::vector<wxString>& paths);

    TestFolder Files;
};
