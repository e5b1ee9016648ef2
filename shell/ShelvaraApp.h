#pragma once

#include "shell/RecentFileList.h"

#include <memory>
#include <wx/app.h>

class CMainFrame;
class CShelvaraDoc;
class GuiInterfaceHooks;
class WxDocumentWindow;
class wxSingleInstanceChecker;

/// The application: one running instance for a user, the recent-file list, the document
/// and its main window, and the order of the start-up; File > New, File > Open, the
/// recent-file entries and Help > About.
class CShelvaraApp final : public wxApp
{
public:
    CShelvaraApp();
    ~CShelvaraApp() override;

    bool OnInit() override;
    /// A second instance ends here at once, with status 0.
    int OnRun() override;
    int OnExit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

    /// Everything of the start-up after the one-instance check and the command line, with
    /// the catalogue file named on the command line (empty for none): the recent-file
    /// list, the document with its first catalogue, the main window shown maximised, the
    /// automatic backup and the reopening of the most recent catalogue. False when the
    /// program must end; the session has ended then.
    bool StartUp(const wxString& commandLineFile);

    /// The main window; null until the first catalogue of the run is open.
    CMainFrame* GetMainWindow() const;
    /// The document; null outside a session.
    CShelvaraDoc* GetDocument() const { return Document.get(); }
    RecentFileList& GetRecentFiles() { return RecentFiles; }

private:
    /// The name of the lock that lets one instance run for a user: "Shelvara-" and the
    /// user's login name.
    static wxString InstanceName();
    /// The folder of the one-instance lock: the user's runtime folder, else the data folder.
    static wxString InstanceLockFolder();

    void ReopenMostRecentFile();
    /// Once the frame has gone: the document, the recent-file list and the hooks.
    void EndSession();

    void OnFileNew(wxCommandEvent& event);
    void OnFileOpen(wxCommandEvent& event);
    void OnRecentFile(wxCommandEvent& event);
    void OnAppAbout(wxCommandEvent& event);

    std::unique_ptr<wxSingleInstanceChecker> InstanceChecker;
    wxString CommandLineFile;
    RecentFileList RecentFiles;
    // A session, from StartUp until the main window has gone; each part needs the one
    // before it.
    std::unique_ptr<GuiInterfaceHooks> Hooks;
    std::unique_ptr<WxDocumentWindow> Window;
    std::unique_ptr<CShelvaraDoc> Document;
    CMainFrame* Frame = nullptr;
};
