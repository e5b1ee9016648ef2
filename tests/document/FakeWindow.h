/*
 * Stands in for the user and the main window, so that a document can run in a test without any
 * real interface. Calls that need a decision take the next entry of the matching queue through
 * Next, plain state such as the active view is returned from public fields, and the other calls
 * mostly add to a list that tests compare afterwards. Tasks meant for later are held until the
 * test calls RunDeferred. The recent-file list and the icon numbers behave like small working
 * models, because the document's results depend on them.
 */
#pragma once

#include "shell/DocumentWindow.h"

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <vector>

/// A scripted DocumentWindow: answers come from queues the test fills, and every call
/// is recorded. A question without a scripted answer fails the test.
class FakeWindow : public DocumentWindow
{
public:
    struct Message
    {
        wxString Text;
        Icon MessageIcon;
    };

    // Scripted answers.
    std::deque<bool> YesNoAnswers;
    std::deque<SaveChangesAnswer> SaveChangesAnswers;
    std::deque<NewerCatalogueChoice> NewerChoices;
    // An entry without a value is a cancelled dialog. An empty queue is something else: it means
    // that no dialog was expected.
    std::deque<std::optional<std::string>> FilesToOpen;
    std::deque<std::optional<std::string>> FilesToSave;
    std::deque<std::optional<wxString>> BackupFolders;
    // When false, GetActiveView answers None whatever ActiveView holds.
    bool MainWindow = true;
    View ActiveView = View::None;
    int PaneWidth = 250;
    // Set by the test alone; SelectUnit and ExpandPath record their calls but don't change it.
    int SelectedItemData = 0;
    std::set<wxString> MissingIcons;  ///< extensions the icon theme has no icon for

    // What the document did.
    std::vector<Message> Messages;
    std::vector<wxString> Questions;
    std::vector<std::string> SaveChangesAsked;
    int NewerCatalogueAsked = 0;
    int CloseRequests = 0;
    std::vector<std::function<void()>> Deferred;
    std::vector<wxString> StatusTexts;
    std::vector<int> TimerMinutes;  ///< each start's minutes; 0 for a stop
    std::vector<View> UpdatedViews;
    std::vector<std::pair<int, wxString>> StorageItemTexts;
    std::vector<std::pair<int, wxString>> UnitItemTexts;
    std::vector<UnitIdList> ExpandedPaths;
    std::vector<int> SelectedUnits;
    std::vector<std::string> RecentFiles;
    std::vector<wxString> IconRequests;

    void ShowMessage(const wxString& text, Icon icon) override { Messages.push_back({text, icon}); }

    bool AskYesNo(const wxString& text) override
    {
        Questions.push_back(text);
        return Next(YesNoAnswers, "a Yes/No answer", false);
    }

    SaveChangesAnswer AskSaveChanges(const std::string& filePath) override
    {
        SaveChangesAsked.push_back(filePath);
        return Next(SaveChangesAnswers, "a save-changes answer", SaveChangesAnswer::Cancel);
    }

    NewerCatalogueChoice AskNewerCatalogue() override
    {
        ++NewerCatalogueAsked;
        return Next(NewerChoices, "a newer-catalogue choice", NewerCatalogueChoice::Exit);
    }

    std::optional<std::string> ChooseFileToOpen() override
    {
        return Next(FilesToOpen, "a file to open", std::optional<std::string>());
    }

    // The suggested path is ignored and not recorded.
    std::optional<std::string> ChooseFileToSave(const std::string&) override
    {
        return Next(FilesToSave, "a file to save", std::optional<std::string>());
    }

    std::optional<wxString> ChooseBackupFolder() override
    {
        return Next(BackupFolders, "a backup folder", std::optional<wxString>());
    }

    bool HasMainWindow() override { return MainWindow; }
    void RequestMainWindowClose() override { ++CloseRequests; }
    void RunAfterCurrentEvent(std::function<void()> task) override { Deferred.push_back(std::move(task)); }
    void SetStatusText(const wxString& text) override { StatusTexts.push_back(text); }
    int GetNavigationPaneWidth() override { return PaneWidth; }
    void StartAutosaveTimer(int minutes) override { TimerMinutes.push_back(minutes); }
    // Stops share the list with starts, so the order of both can be checked: {5, 0} is a start at
    // 5 minutes and then a stop.
    void StopAutosaveTimer() override { TimerMinutes.push_back(0); }

    View GetActiveView() override { return MainWindow ? ActiveView : View::None; }
    void UpdateView(View view) override { UpdatedViews.push_back(view); }
    void SetStorageItemText(int storageId, const wxString& text) override
    {
        StorageItemTexts.emplace_back(storageId, text);
    }
    void SetUnitItemText(int unitId, const wxString& text) override { UnitItemTexts.emplace_back(unitId, text); }
    int GetSelectedItemData() override { return SelectedItemData; }
    void ExpandPath(const UnitIdList& path) override { ExpandedPaths.push_back(path); }
    void SelectUnit(int unitId) override { SelectedUnits.push_back(unitId); }

    // Keeps the newest first, without duplicates and at most four. With a, b, c, d, adding c gives
    // c, a, b, d, and then adding e gives e, c, a, b. The old entry must go before the new one is
    // inserted, or erasing would remove both.
    void AddRecentFile(const std::string& path) override
    {
        std::erase(RecentFiles, path);
        RecentFiles.insert(RecentFiles.begin(), path);
        if (RecentFiles.size() > 4)
            RecentFiles.resize(4);
    }
    void RemoveRecentFile(const std::string& path) override { std::erase(RecentFiles, path); }
    std::vector<std::string> GetRecentFiles() override { return RecentFiles; }

    int AddFileTypeIcon(const wxString& extension) override
    {
        // Recorded before the check, so that tests can count the requests that fail as well.
        IconRequests.push_back(extension);
        if (MissingIcons.contains(extension))
            return -1;
        // Numbers run 8, 9, 10 and so on, in step with the first file-type index the icon tests
        // expect. A missing extension returns earlier and uses up no number.
        return 8 + NextIcon++;
    }

    /// Runs the tasks queued to run after the current event, as the event loop would.
    void RunDeferred()
    {
        while (!Deferred.empty())
        {
            // The task is taken off the list before it runs, because it may queue another one and
            // so move the list's storage. Tasks added that way run in the same loop, in the order
            // they were queued.
            std::function<void()> task = std::move(Deferred.front());
            Deferred.erase(Deferred.begin());
            task();
        }
    }

private:
    // Takes answers in the order the test queued them. ADD_FAILURE marks the test as failed but
    // doesn't stop it, so the caller still needs a value; the fallbacks are "no", cancel, exit or
    // nothing chosen, which let the document carry on to an end.
    template <typename Answer>
    Answer Next(std::deque<Answer>& answers, const char* what, Answer fallback)
    {
        if (answers.empty())
        {
            ADD_FAILURE() << "the document asked for " << what << " that the test did not script";
            return fallback;
        }
        Answer answer = std::move(answers.front());
        answers.pop_front();
        return answer;
    }

    // Counts the icons handed out by this window; each new window starts again at 8.
    int NextIcon = 0;
};
