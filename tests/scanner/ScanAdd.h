#pragma once

#include "CatalogueRecords.h"
#include "ScanRecorder.h"
#include "scanner/SubunitsProcessor.h"
#include "scanner/SubunitsSearcher.h"
#include "scanner/SubunitsWriter.h"

#include <cstdint>
#include <string>
#include <wx/string.h>

class CSqliteWrapper;

/// What a disc or folder add is given, as the add dialog hands it to the document.
struct AddRequest
{
    std::string Path;  ///< the folder, or the folder that stands in for a disc's root
    wxString Name;     ///< the root unit's name
    int StorageId = 0;
    bool IsDisc = false;
    bool AutoCategory = true;
    int CategoryId = BuiltInCategory::Data;  ///< every unit's category without AutoCategory
    std::uint64_t DiscLength = 0;            ///< a disc's total, in place of a count
};

/// Drives a disc or folder add through the three workers into a catalogue the way the
/// document and the add dialog do: a folder is counted first, then BEGIN TRANSACTION,
/// the root unit, the information stage and the writer (a disc starts all three at
/// once, with its length as the total); the first finished message decides, and the
/// add is committed after the writer has ended, or rolled back after all three were
/// stopped and joined.
class ScanAdd
{
public:
    /// The walker picks media readers by the catalogue's extensions; folders of an add
    /// with automatic categories take the default category.
    explicit ScanAdd(CSqliteWrapper& db);

    /// The whole add; gives the result the dialog acts on. A cancelled count ends with
    /// no transaction; every thread has been joined when it returns.
    ScanResult Run(const AddRequest& request);

    /// The root unit of the last add that got as far as inserting it.
    int GetRootUnitId() const { return RootUnitId; }
    /// Sets the cancel flags of all three workers, as the dialog's Cancel does.
    void Cancel();

    ScanRecorder& GetRecorder() { return Recorder; }
    SubunitsSearcher& GetSearcher() { return Searcher; }

private:
    /// BEGIN TRANSACTION, the root unit, and the workers that an add starts.
    void StartAdd(const AddRequest& request, std::uint64_t totalSize);
    void JoinAll();

    CSqliteWrapper& Db;
    int RootUnitId = 0;
    ScanRecorder Recorder;
    SubunitsSearcher Searcher;
    SubunitsProcessor Processor;
    SubunitsWriter Writer;
};
