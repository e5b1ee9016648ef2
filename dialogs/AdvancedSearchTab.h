#pragma once

#include "Nullable.h"

#include <initializer_list>
#include <wx/panel.h>
#include <wx/scrolwin.h>

class CShelvaraDoc;
class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxSizer;
class wxTextCtrl;

/// The "Advanced" page of the search dialog: the category, by one of five radio buttons,
/// and for music, pictures and films the fields of their media information, each behind
/// its own check box. Only the rows of the chosen category are usable; a row whose
/// controls are disabled gives no criterion, whatever its check box shows. The page
/// scrolls when the dialog is made smaller than it.
class CAdvancedSearchTab final : public wxScrolled<wxPanel>
{
public:
    enum ControlId
    {
        AllCategoriesId = 1107,
        MusicOnlyId = 1108,
        PicturesOnlyId = 1110,
        FilmsOnlyId = 1109,
        CustomCategoryId = 1111,
        TitleCheckId = 1125,
        TitleId = 1114,
        ArtistCheckId = 1127,
        ArtistId = 1115,
        AlbumCheckId = 1128,
        AlbumId = 1116,
        YearCheckId = 1129,
        YearId = 1117,
        GenreCheckId = 1130,
        GenreId = 1118,
        PictureWidthCheckId = 1132,
        PictureWidthRelationId = 1112,
        PictureWidthId = 1113,
        PictureHeightCheckId = 1133,
        PictureHeightRelationId = 1119,
        PictureHeightId = 1120,
        FilmWidthCheckId = 1134,
        FilmWidthRelationId = 1121,
        FilmWidthId = 1122,
        FilmHeightCheckId = 1135,
        FilmHeightRelationId = 1123,
        FilmHeightId = 1124,
        DurationCheckId = 1126,
        DurationRelationId = 1131,
        DurationId = 1136,
        CustomCategoryListId = 1059,
    };

    /// Which radio button is on.
    enum Mode
    {
        AllCategories = 0,
        MusicOnly = 1,
        PicturesOnly = 2,
        FilmsOnly = 3,
        CustomCategoryOnly = 4,
    };

    /// The id given for a category the catalogue does not have: it matches nothing.
    static constexpr int UnknownCategoryId = -2;

    CAdvancedSearchTab(wxWindow* parent, CShelvaraDoc& document);

    /// -1 for every category.
    int GetCategoryId() const;
    CNullable<wxString> GetTitle() const;
    CNullable<wxString> GetArtist() const;
    CNullable<wxString> GetAlbum() const;
    CNullable<int> GetYear() const;
    CNullable<wxString> GetGenre() const;
    bool IsWidthEnabled() const;
    /// The relation of the picture or film row; the character 0 in the other modes.
    char GetWidthRelation() const;
    int GetWidth() const;
    bool IsHeightEnabled() const;
    char GetHeightRelation() const;
    int GetHeight() const;
    bool IsDurationEnabled() const;
    char GetDurationRelation() const;
    /// The minutes of the duration field in seconds, at most the largest int.
    int GetDuration() const;

private:
    /// The check box, relation list (numbers only) and field of one criterion.
    struct Row
    {
        wxCheckBox* Check = nullptr;
        wxChoice* Relation = nullptr;
        wxTextCtrl* Field = nullptr;
    };

    void ReadCategories(CShelvaraDoc& document);
    void CreateControls();
    wxSizer* CreateMusicRows();
    /// Rows of numbers in columns: check box, relation, field, and the unit of the last row.
    wxSizer* LayOutNumberRows(std::initializer_list<const Row*> rows, wxWindow* lastUnit = nullptr);
    Row CreateRow(int checkId, const wxString& caption, int fieldId, bool digitsOnly, int relationId = 0);
    /// The mode follows the radio button that is on; only its rows are usable.
    void UpdateControls();
    /// A text criterion of the music rows: null unless usable and on.
    static CNullable<wxString> TextOf(const Row& row);
    static bool IsOn(const Row& row);
    static char RelationOf(const Row& row);
    /// The rows of width or height for the mode: the picture's, the film's, or none.
    const Row* SizeRowOf(const Row& pictureRow, const Row& filmRow) const;

    int FilmId = UnknownCategoryId;
    int PictureId = UnknownCategoryId;
    int MusicId = UnknownCategoryId;
    int CurrentMode = AllCategories;
    wxRadioButton* Radios[5] = {};  ///< by mode
    Row Title, Artist, Album, Year, Genre;
    Row PictureWidth, PictureHeight;
    Row FilmWidth, FilmHeight, Duration;
    wxChoice* CustomCategories = nullptr;
};
