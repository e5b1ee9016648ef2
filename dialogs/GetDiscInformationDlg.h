#pragma once

#include "CatalogueRecords.h"

#include <string>
#include <thread>
#include <wx/dialog.h>

class DriveLayer;

/// A wait message shown while a worker reads the label, serial number and length of the
/// disc in a drive; it closes itself once the disc has been read, and the user cannot
/// close it before. A drive without a mounted volume gives ("", 0, 0), none of them read;
/// of a volume whose device cannot be read, what the system knows.
class CGetDiscInformationDlg final : public wxDialog
{
public:
    /// drive is the drive's mount point (native bytes).
    CGetDiscInformationDlg(const std::string& drive, wxWindow* parent);
    /// Waits for the worker, which has ended or is about to once the dialog has closed.
    ~CGetDiscInformationDlg() override;

    /// What was read, once ShowModal has returned.
    const DiscInformation& GetDiscInformation() const { return Result; }
    bool IsDone() const { return Done; }

private:
    /// The worker: reads the volume, then hands the result to the interface thread.
    void ReadVolume();
    /// On the interface thread: keeps the result and closes the dialog.
    void OnRead(const DiscInformation& result);

    DriveLayer& Layer;  ///< the layer in use when the dialog was made
    const std::string Drive;
    DiscInformation Result;
    bool Done = false;  ///< read by the interface thread only
    std::thread Worker;
};
