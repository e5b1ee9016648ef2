/*
 * Lets the user narrow a search to one kind of content and read the criteria back. The radio
 * button that is on decides CurrentMode; UpdateControls sets it and enables just the rows that
 * belong to it, and the getters answer from that mode and those rows. Width and height exist
 * twice, for pictures and for films, and the getters pick the right row so that callers see a
 * single pair. Nothing is searched here: the page turns its controls into values, and unused
 * criteria come back as null, false or zero.
 */
#include "dialogs/AdvancedSearchTab.h"

#include "dialogs/RelationChoice.h"
#include "foundation/WindowHelpers.h"
#include "shell/ShelvaraDoc.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

namespace
{
constexpr int SecondsPerMinute = 60;
constexpr int RowIndent = 20;
const wxSize Gap(6, 6);
}

CAdvancedSearchTab::CAdvancedSearchTab(wxWindow* parent, CShelvaraDoc& document)
    : wxScrolled<wxPanel>(parent)
{
    CreateControls();
    // The categories need the list that CreateControls makes, and the test below needs the filled
    // list: without custom categories that radio button could select nothing.
    ReadCategories(document);
    if (CustomCategories->GetCount() == 0)
        Radios[CustomCategoryOnly]->Disable();
    for (wxRadioButton* radio : Radios)
        radio->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateControls(); });
    // Brings the mode and the enabled rows into step before the first event.
    UpdateControls();
}

void CAdvancedSearchTab::ReadCategories(CShelvaraDoc& document)
{
    // In id order; the built-in media categories are known by their exact names.
    for (const auto& [id, category] : document.GetCategories())
    {
        // The custom flag is tested first, so a user's own category called "Film" goes into the
        // list and does not replace the built-in id.
        if (category.IsCustom)
            CustomCategories->Append(category.Name, wxUIntToPtr(static_cast<unsigned>(id)));
        else if (category.Name == "Film")
            FilmId = id;
        else if (category.Name == "Music")
            MusicId = id;
        else if (category.Name == "Picture")
            PictureId = id;
    }
    if (CustomCategories->GetCount() > 0)
        CustomCategories->SetSelection(0);
}

void CAdvancedSearchTab::CreateControls()
{
    // Created in the order of the page, so Tab goes through it in that order; the five
    // radio buttons are one group.
    Radios[AllCategories] =
        new wxRadioButton(this, AllCategoriesId, _("In all categories"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    Radios[MusicOnly] = new wxRadioButton(this, MusicOnlyId, _("Music only"));
    wxSizer* music = CreateMusicRows();
    Radios[PicturesOnly] = new wxRadioButton(this, PicturesOnlyId, _("Pictures only"));
    PictureWidth = CreateRow(PictureWidthCheckId, _("Width"), PictureWidthId, true, PictureWidthRelationId);
    PictureHeight = CreateRow(PictureHeightCheckId, _("Height"), PictureHeightId, true, PictureHeightRelationId);
    wxSizer* pictures = LayOutNumberRows({&PictureWidth, &PictureHeight});
    Radios[CustomCategoryOnly] = new wxRadioButton(this, CustomCategoryId, _("Custom category only"));
    CustomCategories = new wxChoice(this, CustomCategoryListId);
    Radios[FilmsOnly] = new wxRadioButton(this, FilmsOnlyId, _("Films only"));
    FilmWidth = CreateRow(FilmWidthCheckId, _("Width"), FilmWidthId, true, FilmWidthRelationId);
    FilmHeight = CreateRow(FilmHeightCheckId, _("Height"), FilmHeightId, true, FilmHeightRelationId);
    Duration = CreateRow(DurationCheckId, _("Duration"), DurationId, true, DurationRelationId);
    // The unit label is created after the rows and handed over, to stand behind the last one,
    // Duration.
    wxSizer* films = LayOutNumberRows({&FilmWidth, &FilmHeight, &Duration}, new wxStaticText(this, wxID_ANY, _("min")));

    const wxSizerFlags indented = wxSizerFlags().Border(wxLEFT, RowIndent);
    auto* musicColumn = new wxBoxSizer(wxVERTICAL);
    musicColumn->Add(Radios[MusicOnly]);
    musicColumn->Add(music, indented);
    auto* pictureColumn = new wxBoxSizer(wxVERTICAL);
    pictureColumn->Add(Radios[PicturesOnly]);
    pictureColumn->Add(pictures, indented);
    pictureColumn->AddSpacer(12);
    pictureColumn->Add(Radios[CustomCategoryOnly]);
    pictureColumn->Add(CustomCategories, wxSizerFlags(indented).Expand());
    auto* filmColumn = new wxBoxSizer(wxVERTICAL);
    filmColumn->Add(Radios[FilmsOnly]);
    filmColumn->Add(films, indented);

    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    columns->Add(musicColumn);
    columns->Add(pictureColumn, wxSizerFlags().Border(wxLEFT, 16));
    columns->Add(filmColumn, wxSizerFlags().Border(wxLEFT, 16));
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(Radios[AllCategories]);
    content->Add(columns, wxSizerFlags().Border(wxTOP, 8));
    auto* margins = new wxBoxSizer(wxVERTICAL);
    margins->Add(content, wxSizerFlags(1).Expand().Border(wxALL, 10));
    SetSizer(margins);
    // Scrolls when the dialog is made smaller than the page.
    SetScrollRate(10, 10);
}

// Makes the controls of one criterion in Tab order: check box, relation, field. With relationId 0
// no relation box is made, as for the music rows, which have nothing to compare by size.
CAdvancedSearchTab::Row CAdvancedSearchTab::CreateRow(int checkId, const wxString& caption, int fieldId,
                                                      bool digitsOnly, int relationId)
{
    Row row;
    row.Check = new wxCheckBox(this, checkId, caption);
    if (relationId != 0)
        row.Relation = CreateRelationChoice(this, relationId);
    // A digits-only field is aligned right and its validator refuses other characters as they are
    // typed, so a minus sign cannot be entered.
    row.Field = new wxTextCtrl(this, fieldId, wxString(), wxDefaultPosition, wxDefaultSize, digitsOnly ? wxTE_RIGHT : 0,
                               digitsOnly ? wxTextValidator(wxFILTER_DIGITS) : wxValidator());
    return row;
}

wxSizer* CAdvancedSearchTab::CreateMusicRows()
{
    Title = CreateRow(TitleCheckId, _("Title"), TitleId, false);
    Artist = CreateRow(ArtistCheckId, _("Artist"), ArtistId, false);
    Album = CreateRow(AlbumCheckId, _("Album"), AlbumId, false);
    Year = CreateRow(YearCheckId, _("Year"), YearId, true);
    Genre = CreateRow(GenreCheckId, _("Genre"), GenreId, false);
    auto* grid = new wxFlexGridSizer(2, Gap);
    for (const Row* row : {&Title, &Artist, &Album, &Year, &Genre})
    {
        grid->Add(row->Check, wxSizerFlags().CentreVertical());
        grid->Add(row->Field);
    }
    return grid;
}

wxSizer* CAdvancedSearchTab::LayOutNumberRows(std::initializer_list<const Row*> rows, wxWindow* lastUnit)
{
    // Four columns: check box, relation, field and unit. A row without a unit gets an empty
    // spacer, since a missing cell would pull the next row's check box up into this one.
    auto* grid = new wxFlexGridSizer(4, Gap);
    for (const Row* row : rows)
    {
        grid->Add(row->Check, wxSizerFlags().CentreVertical());
        grid->Add(row->Relation);
        grid->Add(row->Field);
        // Rows are compared by address, so this is true for the last one in the list only.
        if (row == *(rows.end() - 1) && lastUnit != nullptr)
            grid->Add(lastUnit, wxSizerFlags().CentreVertical());
        else
            grid->AddSpacer(0);
    }
    return grid;
}

void CAdvancedSearchTab::UpdateControls()
{
    // The position of the button in Radios is the mode itself, so the array's order and the mode
    // constants belong together. If no button is on, the search covers all categories.
    const auto on = std::find_if(std::begin(Radios), std::end(Radios), [](wxRadioButton* r) { return r->GetValue(); });
    CurrentMode = on == std::end(Radios) ? AllCategories : static_cast<int>(on - std::begin(Radios));
    const auto enable = [](std::initializer_list<const Row*> rows, bool usable) {
        for (const Row* row : rows)
        {
            row->Check->Enable(usable);
            if (row->Relation != nullptr)
                row->Relation->Enable(usable);
            row->Field->Enable(usable);
        }
    };
    // Rows of the other modes are disabled but keep their ticks and texts, so they come back
    // unchanged when the user returns to that mode.
    enable({&Title, &Artist, &Album, &Year, &Genre}, CurrentMode == MusicOnly);
    enable({&PictureWidth, &PictureHeight}, CurrentMode == PicturesOnly);
    enable({&FilmWidth, &FilmHeight, &Duration}, CurrentMode == FilmsOnly);
    CustomCategories->Enable(CurrentMode == CustomCategoryOnly);
}

bool CAdvancedSearchTab::IsOn(const Row& row)
{
    // A tick alone is not enough: Title ticked under "Music only" stays ticked after a change to
    // "Films only", but its row is disabled and must not count.
    return row.Check->IsEnabled() && row.Check->IsChecked();
}

char CAdvancedSearchTab::RelationOf(const Row& row)
{
    // Only for rows made with a relation box, as the pointer is used without a test.
    return GetRelationChar(row.Relation->GetSelection());
}

CNullable<wxString> CAdvancedSearchTab::TextOf(const Row& row)
{
    // Null means that the criterion is off. A ticked row with nothing typed gives an empty text,
    // which is not null.
    return IsOn(row) ? CNullable<wxString>(row.Field->GetValue()) : CNullable<wxString>();
}

// Chooses between the two rows for the same measure; the null result tells the width and height
// getters that the mode has no such measure.
const CAdvancedSearchTab::Row* CAdvancedSearchTab::SizeRowOf(const Row& pictureRow, const Row& filmRow) const
{
    switch (CurrentMode)
    {
    case PicturesOnly:
        return &pictureRow;
    case FilmsOnly:
        return &filmRow;
    default:
        return nullptr;
    }
}

int CAdvancedSearchTab::GetCategoryId() const
{
    switch (CurrentMode)
    {
    case AllCategories:
        // Stands for no restriction, unlike UnknownCategoryId below, which is given when no
        // category can be named.
        return -1;
    case MusicOnly:
        return MusicId;
    case PicturesOnly:
        return PictureId;
    case FilmsOnly:
        return FilmId;
    case CustomCategoryOnly:
    {
        const int selected = CustomCategories->GetSelection();
        return selected == wxNOT_FOUND ? UnknownCategoryId
                                       : static_cast<int>(wxPtrToUInt(CustomCategories->GetClientData(selected)));
    }
    default:
        return UnknownCategoryId;
    }
}

CNullable<wxString> CAdvancedSearchTab::GetTitle() const
{
    return TextOf(Title);
}

CNullable<wxString> CAdvancedSearchTab::GetArtist() const
{
    return TextOf(Artist);
}

CNullable<wxString> CAdvancedSearchTab::GetAlbum() const
{
    return TextOf(Album);
}

CNullable<int> CAdvancedSearchTab::GetYear() const
{
    // The same rule as for the texts: null when the row is off, otherwise the number in the field.
    return IsOn(Year) ? CNullable<int>(GetWindowInt(*Year.Field)) : CNullable<int>();
}

CNullable<wxString> CAdvancedSearchTab::GetGenre() const
{
    return TextOf(Genre);
}

bool CAdvancedSearchTab::IsWidthEnabled() const
{
    const Row* row = SizeRowOf(PictureWidth, FilmWidth);
    // The tick is enough here, as SizeRowOf gives a row only in the mode that enables it.
    return row != nullptr && row->Check->IsChecked();
}

char CAdvancedSearchTab::GetWidthRelation() const
{
    const Row* row = SizeRowOf(PictureWidth, FilmWidth);
    // Given even when the row is not ticked, so a caller has to ask IsWidthEnabled first. The null
    // character means that the mode has no width; height and duration work alike.
    return row == nullptr ? '\0' : RelationOf(*row);
}

int CAdvancedSearchTab::GetWidth() const
{
    const Row* row = SizeRowOf(PictureWidth, FilmWidth);
    return row == nullptr ? 0 : GetWindowInt(*row->Field);
}

bool CAdvancedSearchTab::IsHeightEnabled() const
{
    const Row* row = SizeRowOf(PictureHeight, FilmHeight);
    return row != nullptr && row->Check->IsChecked();
}

char CAdvancedSearchTab::GetHeightRelation() const
{
    const Row* row = SizeRowOf(PictureHeight, FilmHeight);
    return row == nullptr ? '\0' : RelationOf(*row);
}

int CAdvancedSearchTab::GetHeight() const
{
    const Row* row = SizeRowOf(PictureHeight, FilmHeight);
    return row == nullptr ? 0 : GetWindowInt(*row->Field);
}

bool CAdvancedSearchTab::IsDurationEnabled() const
{
    return CurrentMode == FilmsOnly && Duration.Check->IsChecked();
}

char CAdvancedSearchTab::GetDurationRelation() const
{
    return CurrentMode == FilmsOnly ? RelationOf(Duration) : '\0';
}

int CAdvancedSearchTab::GetDuration() const
{
    if (CurrentMode != FilmsOnly)
        return 0;
    // Minutes become seconds in 64 bits, so the product cannot overflow: 90 gives 5400. With a
    // 32-bit int, 40000000 minutes would be 2400000000 seconds, and the clamp brings that down to
    // 2147483647.
    const std::int64_t seconds = static_cast<std::int64_t>(GetWindowInt(*Duration.Field)) * SecondsPerMinute;
    return static_cast<int>(
        std::clamp<std::int64_t>(seconds, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
