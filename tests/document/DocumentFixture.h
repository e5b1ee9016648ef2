#pragma once

#include "../catalogue/CatalogueFixture.h"
#include "FakeWindow.h"
#include "shell/ShelvaraDoc.h"
#include "support/RecordingHooks.h"
#include "support/TestFolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

/// A document on a scripted window, with the settings at their defaults, the error
/// reporter recorded, and an installed data folder of its own (the built template and an
/// empty "Updates/") in a temporary folder. The per-user data folder is one temporary
/// folder for the whole test program.
class DocumentTest : public ::testing::Test
{
protected:
    DocumentTest();
    ~DocumentTest() override;

    /// The document, made on first use.
    CShelvaraDoc& Doc();
    /// Destroys the document, as the end of the run does.
    void DestroyDocument() { Document.reset(); }

    using Preparation = std::function<void(CSqliteWrapper& db)>;
    /// A catalogue file in the temporary folder, made from the template and then changed
    /// by the statements or the preparation.
    std::string MakeCatalogue(const std::string& name, const wxString& sql = "");
    std::string MakeCatalogue(const std::string& name, const Preparation& prepare);
    /// Opens a catalogue file made so ("catalogue.db3", in CataloguePath).
    void OpenCatalogue(const wxString& sql = "");
    void OpenCatalogue(const Preparation& prepare);
    /// Every row of a query on a catalogue file, through a connection of its own.
    static ResultRows QueryFile(const std::string& path, const wxString& sql);
    /// The first cell of the first row of a query on a file ("" when there is none).
    static std::string ValueInFile(const std::string& path, const wxString& sql);
    /// Everything the error log holds.
    static std::string LogText();
    /// Kills a writer in the middle of a large transaction on the catalogue file (by
    /// default one that adds storages): part of its changes are in the file, and its hot
    /// journal lies beside it.
    static void KillWriterDuringATransaction(const std::string& path, const char* change = AddingStorages);
    /// Kills a writer of a catalogue in write-ahead-log mode after the change is committed:
    /// it is only in the log beside the file.
    static void KillWriterAfterACommitInTheLog(const std::string& path, const char* change);
    /// A catalogue of storages filling many pages ("Shelf", then "Box 1" to "Box 2000").
    static const wxString ManyStorages;
    /// A change of every page of the storages: the file alone, half changed, is malformed.
    static constexpr const char* ChangeOfEveryStorage =
        "UPDATE Storages SET StorageName = 'Uncommitted ' || StorageName; DELETE FROM Storages WHERE StorageID > 1";
    static constexpr const char* AddingStorages =
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000)"
        " INSERT INTO Storages(StorageName) SELECT 'Uncommitted ' || i FROM n";
    /// Runs the body in a child process with a mount namespace of its own, prepared by
    /// setUp (the child ends with status 2 when it fails); the test passes when the child
    /// ends with status 0. The document must be made in the child.
    static void ExpectInMountNamespace(const std::function<bool()>& setUp, const std::function<void()>& body);
    /// The same with the data folder on a small file system of its own (root only).
    static void ExpectInSmallDataFolder(const char* size, const std::function<void()>& body);
    /// The same as another user (id 65534, with no further groups), with a fresh data
    /// folder of that user's; the temporary folder may be entered by anyone (root only).
    void ExpectAsAnotherUser(const std::function<void()>& body) const;
    static constexpr unsigned OtherUser = 65534;
    /// The names of a catalogue's storages, in order, joined by commas.
    static constexpr const char* StorageNamesQuery =
        "SELECT group_concat(StorageName, ',') FROM (SELECT StorageName FROM Storages ORDER BY StorageID)";

    TestFolder Temp;
    std::string Installed;      ///< the installed data folder, with a trailing '/'
    std::string CataloguePath;  ///< the file OpenCatalogue opened
    FakeWindow Window;
    RecordingHooks Hooks;

private:
    std::unique_ptr<CShelvaraDoc> Document;
};
