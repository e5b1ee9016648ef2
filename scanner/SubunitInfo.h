#pragma once

#include "platform/FileEntry.h"
#include "scanner/UnitInfoReader.h"

#include <memory>
#include <vector>

/// One file-system entry found by the walker: its number within the scan, the number of
/// the folder it was found in, its listing record and, for a file that a media reader
/// serves, that reader after it has read the file.
class SubunitInfo
{
public:
    /// Takes the next number of the scan as its Id. parentId is 0 for an entry found
    /// directly in the scanned root.
    SubunitInfo(int parentId, FileEntry findData);

    /// Numbers the entries of the next scan from 1; the walker's start calls it.
    static void ResetIdCounter();

    int GetId() const { return Id; }
    int GetParentId() const { return ParentId; }
    const FileEntry& GetFindData() const { return FindData; }
    bool IsFile() const { return !FindData.IsFolder(); }

    /// The entry owns the reader from here on.
    void SetReader(std::unique_ptr<UnitInfoReader> reader) { Reader = std::move(reader); }
    /// The reader that has read this file; empty when none serves it, and for folders.
    UnitInfoReaderPtr GetReader() const { return Reader; }

private:
    int Id;
    int ParentId;
    FileEntry FindData;
    UnitInfoReaderPtr Reader;
};

/// The entries of one folder listing, in their order: the walker queues them together.
using SubunitInfoBatch = std::vector<SubunitInfo>;
