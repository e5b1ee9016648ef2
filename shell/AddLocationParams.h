#pragma once

#include "CatalogueRecords.h"

#include <cstdint>
#include <string>
#include <wx/string.h>

class ScanReceiver;

/// What the add dialog hands to the document's AddLocation for a disc, folder or file.
struct AddLocationParams
{
    ScanReceiver* Receiver = nullptr;  ///< the add dialog, told of the scan's progress and end
    int Kind = UnitType::File;         ///< the kind the user adds: Disc, Folder or File (a UnitType)
    wxString Name;                     ///< the root unit's name
    std::string Path;                  ///< the disc's mount point, the folder or the file (native bytes)
    wxString Notes;                    ///< the root unit's notes
    int StorageId = 0;                 ///< the storage added to
    bool AutoCategory = true;          ///< categories come from file extensions
    int CategoryId = 0;                ///< the category of every added unit when AutoCategory is false
    std::uint64_t TotalSize = 0;       ///< the counted size of a folder, the length of a disc
    DiscInformation DiscInfo;          ///< a disc's label, serial number and length
};
