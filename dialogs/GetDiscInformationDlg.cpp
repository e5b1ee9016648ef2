#include "dialogs/GetDiscInformationDlg.h"

#include "platform/DriveLayer.h"
#include "platform/TextConversion.h"
#include "shell/ShelvaraDoc.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
constexpr int Margin = 24;
}

CGetDiscInformationDlg::CGetDiscInformationDlg(const std::string& drive, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Shelvara", wxDefaultPosition, wxDefaultSize, wxCAPTION | wxCLOSE_BOX),
      Layer(CurrentDriveLayer()),
      Drive(drive)
{
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(new wxStaticText(this, wxID_ANY, _("Getting information about the disc...")),
                 wxSizerFlags().Border(wxALL, Margin));
    SetSizerAndFit(content);
    CentreOnParent();

    // The worker starts as the dialog opens. Escape and the close box do nothing while
    // the disc is being read.
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
        event.Skip();
        if (!Worker.joinable())
            Worker = std::thread(&CGetDiscInformationDlg::ReadVolume, this);
    });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        if (!Done && event.CanVeto())
            event.Veto();
    });
    Bind(wxEVT_BUTTON, [](wxCommandEvent&) {}, wxID_CANCEL);
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() != WXK_ESCAPE)
            event.Skip();
    });
}

CGetDiscInformationDlg::~CGetDiscInformationDlg()
{
    if (Worker.joinable())
        Worker.join();
}

void CGetDiscInformationDlg::ReadVolume()
{
    // Nothing is read of a drive without a mounted volume.
    DiscInformation result{{}, 0, 0, false, false, false};
    if (const std::optional<VolumeInformation> volume = Layer.ReadVolume(Drive))
    {
        result.Label = TextConversion::FromUtf8(volume->Label.value_or(""));
        result.LabelRead = volume->Label.has_value();
        result.SerialNumber = volume->SerialNumber.value_or(0);
        result.SerialNumberRead = volume->SerialNumber.has_value();
        // A failure is reported by the document and gives 0, which no mounted volume is.
        result.Size = CShelvaraDoc::GetDiscSize(Drive);
        result.SizeRead = result.Size > 0;
    }
    // The last act of the worker: the dialog is not closed before this has been handled.
    CallAfter([this, result] { OnRead(result); });
}

void CGetDiscInformationDlg::OnRead(const DiscInformation& result)
{
    Result = result;
    Done = true;
    EndModal(wxID_OK);
}
