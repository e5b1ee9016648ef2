/*
 * Drives whole sessions of the application object inside the test process. A session starts in
 * Start and counts as running as long as the application has a document. Frame and Document reach
 * into it and throw when there is nothing to reach, so a test fails with a message instead of
 * following a null pointer. Close and the destructor both pump events until the document has gone,
 * so that one test's session does not run on into the next.
 */
#include "ApplicationTest.h"

#include "SqliteWrapper.h"
#include "platform/DataFolders.h"
#include "support/DefaultOptions.h"

#include <filesystem>
#include <wx/menu.h>

ApplicationTest::ApplicationTest()
{
    RestoreDefaultOptions();
    // A missing file is no error for remove, so a run without earlier settings passes here too.
    std::filesystem::remove(RecentFileList::SettingsFilePath());
}

ApplicationTest::~ApplicationTest()
{
    if (SessionRunning() && App().GetMainWindow() != nullptr)
    {
        // Whatever the test left open goes without questions.
        App().GetMainWindow()->Close(true);
        EXPECT_TRUE(PumpEventsUntil([this] { return !SessionRunning(); }));
    }
}

CShelvaraApp& ApplicationTest::App()
{
    return *static_cast<CShelvaraApp*>(wxTheApp);
}

bool ApplicationTest::Start(const wxString& commandLineFile)
{
    const bool started = App().StartUp(commandLineFile);
    PumpEvents();
    return started;
}

CMainFrame& ApplicationTest::Frame()
{
    CMainFrame* frame = App().GetMainWindow();
    if (frame == nullptr)
        throw std::logic_error("no main window");
    return *frame;
}

CShelvaraDoc& ApplicationTest::Document()
{
    CShelvaraDoc* document = App().GetDocument();
    if (document == nullptr)
        throw std::logic_error("no document");
    return *document;
}

bool ApplicationTest::SessionRunning() const
{
    return App().GetDocument() != nullptr;
}

void ApplicationTest::Close()
{
    Frame().Close();
    EXPECT_TRUE(PumpEventsUntil([this] { return !SessionRunning(); }));
}

void ApplicationTest::ChooseMenuItem(int id)
{
    wxCommandEvent command(wxEVT_MENU, id);
    // The first menu serves as the source for every id, so the frame needs a menu bar with at
    // least one menu.
    command.SetEventObject(Frame().GetMenuBar()->GetMenu(0));
    Frame().GetEventHandler()->ProcessEvent(command);
}

std::string ApplicationTest::MakeCatalogue(const std::string& name, const wxString& sql)
{
    const std::string path = Files / name;
    // Overwriting lets a test make the same name twice and start from the bare template each time.
    std::filesystem::copy_file(DataFolders::InstalledDataFolder() + "empty.db3", path,
                               std::filesystem::copy_options::overwrite_existing);
    if (!sql.empty())
    {
        CSqliteWrapper db;
        db.Open(path, false);
        db.Execute(sql);
        db.Close();
    }
    return path;
}

std::vector<wxString> ApplicationTest::SavedRecentFiles()
{
    RecentFileList list;
    list.Load();
    std::vector<wxString> paths;
    for (size_t i = 0; i < list.Count(); ++i)
        paths.push_back(list.Get(i));
    return paths;
}

void ApplicationTest::SaveRecentFiles(const std::vector<wxString>& paths)
{
    RecentFileList list;
    // Walks from the last path to the first: for {a, b}, b goes in first and a is the latest
    // added.
    for (auto path = paths.rbegin(); path != paths.rend(); ++path)
        list.Add(*path);
    list.Save();
}
