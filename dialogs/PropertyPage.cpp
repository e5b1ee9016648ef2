/*
 * Supplies the two-step creation of the property pages and the pieces they are laid out with. A
 * page first collects its texts as plain strings; Create then makes the window and calls
 * CreateControls, which copies the texts into controls. On an item page, LayOut makes the
 * description edit, and TransferDataFromWindow brings the edited texts back into the strings that
 * the getters return. The free functions nest: rows go into a titled box, boxes into a row, and
 * SetPageContent puts the whole inside the margins.
 */
#include "dialogs/PropertyPage.h"

#include "resources/ShelvaraArtProvider.h"

#include <algorithm>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
constexpr int Margin = 10;
constexpr int Gap = 6;
constexpr int IconSize = 48;
const wxSize NotesSize(360, 90);

const char* CategoryArt(const wxString& categoryName)
{
    if (categoryName == "Film")
        return ShelvaraArt::FilmCategory;
    if (categoryName == "Picture")
        return ShelvaraArt::PictureCategory;
    if (categoryName == "Music")
        return ShelvaraArt::MusicCategory;
    if (categoryName == "Data")
        return ShelvaraArt::DataCategory;
    return nullptr;
}
}

bool CPropertyPage::Create(wxWindow* parent)
{
    // The window must exist before CreateControls, because the controls become its children. The
    // virtual call is made here and not in the constructor, where it could not reach the derived
    // class.
    if (!wxPanel::Create(parent))
        return false;
    CreateControls();
    return true;
}

bool CItemPage::TransferDataFromWindow()
{
    // NameEdit is null on a page that shows its name read-only, and Name then keeps the text it
    // was given. NotesEdit has no such test: LayOut must have run before this is called.
    if (NameEdit != nullptr)
        Name = NameEdit->GetValue();
    Notes = NotesEdit->GetValue();
    return true;
}

wxTextCtrl* CItemPage::CreateNameEdit(int id)
{
    NameEdit = new wxTextCtrl(this, id, Name);
    return NameEdit;
}

wxSizer* CItemPage::CreateReadOnlyName(int id)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, _("Name:")), wxSizerFlags().CentreVertical().Border(wxRIGHT, 2 * Gap));
    row->Add(CreateReadOnlyText(this, id, Name), wxSizerFlags(1).CentreVertical());
    return row;
}

void CItemPage::LayOut(wxSizer* identity, wxSizer* values)
{
    // Enter breaks a line of the description; long lines scroll sideways.
    NotesEdit =
        new wxTextCtrl(this, NotesId, Notes, wxDefaultPosition, NotesSize, wxTE_MULTILINE | wxHSCROLL | wxTE_DONTWRAP);
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(identity, wxSizerFlags().Expand().Border(wxBOTTOM, 10));
    content->Add(new wxStaticText(this, wxID_ANY, _("Description:")), wxSizerFlags().Border(wxBOTTOM, Gap / 2));
    content->Add(NotesEdit, wxSizerFlags(1).Expand().Border(wxBOTTOM, 10));
    content->Add(values, wxSizerFlags().Expand());
    SetPageContent(this, content);
}

// PageValue holds its text by reference. The text is copied into the controls here, so the string
// it refers to has to live only until this call returns.
wxFlexGridSizer* CreateValueRows(wxWindow* page, std::initializer_list<PageValue> rows, ValueStyle style)
{
    // One caption is enough to give all rows two columns. A row without one then gets an empty
    // caption text, which keeps its value in the second column.
    const bool captions =
        std::any_of(rows.begin(), rows.end(), [](const PageValue& row) { return !row.Caption.empty(); });
    auto* grid = new wxFlexGridSizer(captions ? 2 : 1, Gap, 2 * Gap);
    grid->AddGrowableCol(captions ? 1 : 0);
    for (const PageValue& row : rows)
    {
        if (captions)
            grid->Add(new wxStaticText(page, wxID_ANY, row.Caption), wxSizerFlags().CentreVertical());
        if (style == ValueStyle::Copyable)
        {
            grid->Add(CreateReadOnlyText(page, row.Id, row.Text), wxSizerFlags().Expand().CentreVertical());
            continue;
        }
        // A label passed to the constructor would treat "&" as a mnemonic mark, while SetLabelText
        // shows it literally: "R&B" stays "R&B".
        auto* value = new wxStaticText(page, row.Id, wxString());
        value->SetLabelText(row.Text);
        grid->Add(value, wxSizerFlags().Expand().CentreVertical());
    }
    return grid;
}

wxSizer* CreateValueBox(wxWindow* page, const wxString& title, std::initializer_list<PageValue> rows, ValueStyle style)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, page, title);
    // The rows are made as children of the static box, not of the page, as wxWidgets advises for
    // controls inside a wxStaticBoxSizer.
    box->Add(CreateValueRows(box->GetStaticBox(), rows, style), wxSizerFlags(1).Expand().Border(wxALL, Gap));
    return box;
}

wxSizer* CreateBoxRow(std::initializer_list<wxSizer*> boxes)
{
    auto* row = new wxGridSizer(1, static_cast<int>(boxes.size()), 0, Gap);
    for (wxSizer* box : boxes)
        row->Add(box, wxSizerFlags().Expand());
    return row;
}

wxTextCtrl* CreateReadOnlyText(wxWindow* page, int id, const wxString& text)
{
    auto* edit = new wxTextCtrl(page, id, text, wxDefaultPosition, wxDefaultSize, wxTE_READONLY | wxBORDER_NONE);
    edit->DisableFocusFromKeyboard();
    // With the page's own colour and no border, the edit looks like a static text.
    edit->SetBackgroundColour(page->GetBackgroundColour());
    edit->SetInsertionPoint(0);
    edit->SetToolTip(text);
    return edit;
}

wxSizer* CreateContentBoxes(wxWindow* page, std::initializer_list<PageValue> counts, const PageValue& size,
                            const PageValue& dateAdded)
{
    return CreateBoxRow({CreateValueBox(page, _("Contains:"), counts), CreateValueBox(page, _("Size:"), {size}),
                         CreateValueBox(page, _("Added:"), {dateAdded})});
}

wxStaticBitmap* CreateCategoryIcon(wxWindow* page, int id, const wxString& categoryName)
{
    const char* art = CategoryArt(categoryName);
    const wxBitmapBundle picture = art != nullptr
                                       ? wxArtProvider::GetBitmapBundle(art, wxART_OTHER, wxSize(IconSize, IconSize))
                                       : wxBitmapBundle();
    auto* icon = new wxStaticBitmap(page, id, picture);
    // Holds the space of the icon even when the picture is empty, so the rows beside it start at
    // the same place for every category.
    icon->SetMinSize(wxSize(IconSize, IconSize));
    return icon;
}

wxSizer* CreatePageHeader(wxWindow* page, int iconId, const wxString& categoryName, wxSizer* identity)
{
    auto* header = new wxBoxSizer(wxHORIZONTAL);
    header->Add(CreateCategoryIcon(page, iconId, categoryName), wxSizerFlags().Border(wxRIGHT, 2 * Gap));
    header->Add(identity, wxSizerFlags(1).CentreVertical());
    return header;
}

void SetPageContent(wxWindow* page, wxSizer* content)
{
    auto* margins = new wxBoxSizer(wxVERTICAL);
    margins->Add(content, wxSizerFlags(1).Expand().Border(wxALL, Margin));
    page->SetSizer(margins);
}

wxString CountText(std::int64_t count)
{
    return wxString(std::to_string(count));
}

wxString DurationText(std::int64_t seconds)
{
    // For 3725 seconds: 3725 / 3600 = 1, 3725 % 3600 = 125 and 125 / 60 = 2, 3725 % 60 = 5, giving
    // "01:02:05". The width of two is a minimum, so 360000 seconds give "100:00:00".
    return wxString::Format("%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                            static_cast<long long>(seconds % 3600 / 60), static_cast<long long>(seconds % 60));
}
