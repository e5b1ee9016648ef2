/*
 * Shows the contents of the document's selected unit as a virtual list and turns clicks, keys and
 * menu commands into calls on the document or the navigation view. Rows holds the records shown:
 * OnUpdate refills it, and the control's callbacks and the commands index it by row number.
 * Opening or renaming a unit rebuilds the list, so a row number does not outlast such a call. The
 * commands therefore keep a copy of the record or its id, and work that starts inside a control's
 * notification is put off with CallAfter.
 */
#include "shell/DetailsView.h"

#include "dialogs/PropertiesDlg.h"
#include "foundation/WindowHelpers.h"
#include "platform/gui/MessageBox.h"
#include "shell/CommandIds.h"
#include "shell/ImageListsHolder.h"
#include "shell/NavigationView.h"
#include "shell/ShelvaraDoc.h"

#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

namespace
{
const wxPoint DragHotSpot(10, 6);
/// The highest id a menu item may have: the last possible category command.
constexpr int HighestMenuId = 32766;
}

CDetailsView::CDetailsView(wxWindow* parent, CShelvaraDoc& document, ImageListsHolder& images,
                           CNavigationView& navigation)
    : VirtualItemView(parent),
      Document(document),
      Images(images),
      Navigation(navigation),
      Dragger(*this, navigation)
{
    SetImageLists(&images.Large(), &images.Small());
    BindEvents();
    // Fills the list at once from the document's present selection, without waiting for the next
    // update.
    OnUpdate();
}

void CDetailsView::BindEvents()
{
    Bind(wxEVT_LIST_END_LABEL_EDIT, &CDetailsView::OnEndLabelEdit, this);
    Bind(wxEVT_LIST_BEGIN_DRAG, &CDetailsView::OnBeginDrag, this);
    // Opening a row rebuilds the list, which the control must not see from inside its
    // own notification.
    Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { CallAfter(&CDetailsView::OpenSelectedItem); });
    Bind(wxEVT_RIGHT_DOWN, &CDetailsView::OnRightDown, this);
    Bind(wxEVT_CONTEXT_MENU, &CDetailsView::OnContextMenu, this);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { SetViewStyle(Style::Icons); }, ID_VIEW_ICONS);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { SetViewStyle(Style::List); }, ID_VIEW_LIST);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { SetViewStyle(Style::SmallIcons); }, ID_VIEW_SMALLICONS);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnRename(); }, ID_ITEM_RENAME);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnDelete(); }, ID_ITEM_DELETE);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnDelete(); }, ID_KEY_DELETE);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnEnterKey(); }, ID_KEY_ENTER);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnProperties(); }, ID_ITEM_PROPERTIES);
    // The range begins one above the base, so the category ids that can arrive here run from 1 to
    // 32766 - 25000 = 7766.
    Bind(wxEVT_MENU, &CDetailsView::OnCategoryCommand, this, ID_CHANGE_CATEGORY_BASE + 1, HighestMenuId);
    // Commands about the catalogue rather than the rows go to the tree's handlers.
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Navigation.OnAddStorage(); }, ID_EDIT_ADDSTORAGE);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Navigation.AddLocationOfType(UnitType::Disc); }, ID_EDIT_ADDDISC);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Navigation.AddLocationOfType(UnitType::Folder); }, ID_EDIT_ADDFOLDER);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Navigation.AddLocationOfType(UnitType::File); }, ID_EDIT_ADDFILE);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Navigation.OnSearch(); }, ID_EDIT_SEARCH);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Navigation.OnCompressDatabase(); }, ID_TOOLS_COMPRESSDATABASE);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Navigation.OnOptions(); }, ID_TOOLS_OPTIONS);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Navigation.OnHelp(); }, ID_HELP);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Navigation.OnCheckForUpdates(); }, ID_HELP_CHECKFORUPDATES);
}

void CDetailsView::OnUpdate()
{
    // The rows are replaced before the count is set: the control asks for texts by row number, and
    // a count ahead of Rows would send it past the end.
    Rows = Document.GetSelectionContents();
    SetItemCount(static_cast<long>(Rows.size()));
}

wxString CDetailsView::OnGetItemText(long item) const
{
    return Rows[item].Name;
}

int CDetailsView::OnGetItemImage(long item) const
{
    return Document.GetUnitIconIndex(Rows[item]);
}

void CDetailsView::SelectUnit(int unitId)
{
    // The list takes the focus even when the unit turns out not to be among its rows.
    SetFocus();
    const long row = FindRow(unitId);
    if (row < 0)
        return;
    SelectItem(row);
    EnsureVisible(row);
}

void CDetailsView::SetViewStyle(Style style)
{
    SetLayout(style);
}

void CDetailsView::OpenSelectedItem()
{
    const long row = GetSelectedRow();
    if (row < 0)
        return;
    // A copy, since the calls below rebuild Rows and a reference into it would be left dangling.
    const UnitRow unit = Rows[row];
    if (unit.Type == UnitType::File)
    {
        OnProperties();
        return;
    }
    // A unit that is not a file is opened in place: the tree moves to it as a child of its present
    // selection, and the document then selects it, which brings its contents into this list.
    Navigation.ExpandSelectedAndSelectChild(unit.Id);
    Document.SelectItem(unit.Id, false);
}

// Commands.

void CDetailsView::OnRename()
{
    if (const long row = GetSelectedRow(); row >= 0)
        EditLabel(row);
}

void CDetailsView::OnDelete()
{
    // The accelerator takes the key from the label's edit: it deletes there.
    if (wxTextCtrl* edit = GetEditControl())
    {
        DeleteInEdit(*edit);
        return;
    }
    const long row = GetSelectedRow();
    if (row < 0)
        return;
    // The copy keeps the name and id valid through the document's call and for the search after
    // it, whatever becomes of Rows meanwhile.
    const UnitRow unit = Rows[row];
    if (!Document.DeleteItem(DocumentWindow::View::Details, unit.Name, unit.Id, false))
        return;
    // The row is looked up again by id: if the list was refilled during the delete, the unit is no
    // longer found and nothing more is taken out.
    if (const long deleted = FindRow(unit.Id); deleted >= 0)
    {
        // The record and the control's row go together, so the numbers after them shift alike:
        // once row 2 is gone, the old row 3 is row 2 in both.
        Rows.erase(Rows.begin() + deleted);
        DeleteItem(deleted);
    }
}

void CDetailsView::OnEnterKey()
{
    // The argument false means the edit is not cancelled, so the typed text is accepted and goes
    // on to OnEndLabelEdit.
    if (GetEditControl() != nullptr)
        EndEditLabel(false);
    else
        OpenSelectedItem();
}

void CDetailsView::OnProperties()
{
    const long row = GetSelectedRow();
    if (row < 0)
        return;
    CPropertiesDlg dialog(Rows[row].Id, false, Document, wxGetTopLevelParent(this));
    dialog.ShowModal();
}

void CDetailsView::ChangeCategory(int categoryId)
{
    const long row = GetSelectedRow();
    if (row < 0)
        return;
    // Copied before the question is asked, because events are still handled while the message box
    // is open and may change Rows.
    const UnitRow file = Rows[row];
    const bool allFiles =
        ShowMessageBox(_("Would you like to change category for all files with the same extension?"),
                       MessageButtons::YesNoDefaultNo, MessageIcon::Question, this) == MessageAnswer::Yes;
    // A name without a dot has no extension to register: then only this file changes.
    if (allFiles && file.Name.find('.') != wxString::npos)
        Document.SetExtensionCategory(file.Name, categoryId);
    else
        Document.SetUnitCategory(file.Id, categoryId);
}

// Events.

void CDetailsView::OnEndLabelEdit(wxListEvent& event)
{
    if (event.IsEditCancelled())
        return;
    // Renaming rebuilds the list with the new name; the edit must not touch a row then.
    event.Veto();
    // The row is turned into an id now, as the delayed call may meet a rebuilt list. The text is
    // copied too, because the event is gone by then.
    const int unitId = Rows[event.GetIndex()].Id;
    CallAfter([this, unitId, text = event.GetLabel()] { ApplyLabel(unitId, text); });
}

void CDetailsView::ApplyLabel(int unitId, const wxString& text)
{
    // The edit was vetoed before this call, so after an empty name the row simply keeps showing
    // its old one.
    if (text.empty())
    {
        ShowMessageBox(_("Please set disc name."), MessageButtons::Ok, MessageIcon::Exclamation, this);
        return;
    }
    // The same name is written again too: the user confirmed it.
    Document.RenameUnit(DocumentWindow::View::Details, unitId, text);
}

void CDetailsView::OnBeginDrag(wxListEvent& event)
{
    const long row = event.GetIndex();
    // One drag runs at a time, and an index outside Rows starts none.
    if (Dragger.IsDragging() || row < 0 || row >= static_cast<long>(Rows.size()))
        return;
    const UnitRow unit = Rows[row];
    const int icon = Document.GetUnitIconIndex(unit);
    // The dragged picture comes from the image list of the present layout: large for icons, small
    // for the others.
    wxImageList& pictures = GetViewStyle() == Style::Icons ? Images.Large() : Images.Small();
    // A negative icon index means no picture, and the drag then gets an empty bitmap.
    const wxBitmap picture = icon >= 0 ? pictures.GetBitmap(icon) : wxBitmap();
    if (Document.IsTopLevelUnit(unit.Id))
        Dragger.Start(unit.Id, picture, unit.Name, event.GetPoint(), DragHotSpot);
}

void CDetailsView::OnRightDown(wxMouseEvent& event)
{
    // As the native list does: the list takes the focus and the row under the cursor is
    // selected, empty space selects nothing, so the menu and the keys that follow act on
    // what was clicked.
    SetFocus();
    SelectItem(HitTest(event.GetPosition()));
    // Passed on so that the control's default handling of the click still takes place.
    event.Skip();
}

void CDetailsView::OnContextMenu(wxContextMenuEvent& event)
{
    // A menu opened from the keyboard has no position. The default value is kept as it is, which
    // makes PopupMenu use the mouse position; converting it would yield an arbitrary point.
    const wxPoint point =
        event.GetPosition() == wxDefaultPosition ? wxDefaultPosition : ScreenToClient(event.GetPosition());
    wxMenu menu;
    const long row = GetSelectedRow();
    // With no row selected the menu is about the list itself and offers only its layouts, with the
    // present one checked.
    if (row < 0)
    {
        // Made with new because AppendSubMenu hands it to the outer menu, which deletes it. The
        // outer menu can live on the stack, as PopupMenu returns only after it has closed.
        auto* view = new wxMenu;
        view->AppendCheckItem(ID_VIEW_ICONS, _("Icons"));
        view->AppendCheckItem(ID_VIEW_LIST, _("List"));
        view->AppendCheckItem(ID_VIEW_SMALLICONS, _("Small icons"));
        const int shown = GetViewStyle() == Style::Icons  ? ID_VIEW_ICONS
                          : GetViewStyle() == Style::List ? ID_VIEW_LIST
                                                          : ID_VIEW_SMALLICONS;
        view->Check(shown, true);
        menu.AppendSubMenu(view, _("View"));
        PopupMenu(&menu, point);
        return;
    }
    menu.Append(ID_ITEM_RENAME, _("Rename"));
    menu.Append(ID_ITEM_DELETE, _("Delete"));
    menu.Append(ID_ITEM_PROPERTIES, _("Properties"));
    // The type and category tested below come from the document at this moment and not from the
    // copy held in Rows.
    const UnitRow unit = Document.GetUnit(Rows[row].Id);
    // Only a disc takes a new name here.
    if (unit.Type == UnitType::Folder || unit.Type == UnitType::File)
        menu.Enable(ID_ITEM_RENAME, false);
    if (unit.Type == UnitType::File)
    {
        menu.AppendSeparator();
        auto* categories = new wxMenu;
        for (const auto& [id, category] : Document.GetCategories())
        {
            // The file's present category is left out, as choosing it would change nothing.
            // Category 3 gets the command 25003, from which OnCategoryCommand takes the 3 back.
            if (id != unit.CategoryId)
                categories->Append(ID_CHANGE_CATEGORY_BASE + id, category.Name);
        }
        menu.AppendSubMenu(categories, _("Change category"));
    }
    PopupMenu(&menu, point);
}

void CDetailsView::OnCategoryCommand(wxCommandEvent& event)
{
    const int categoryId = event.GetId() - ID_CHANGE_CATEGORY_BASE;
    // The bound range is wider than the categories in use. When the highest id is 12, command
    // 25013 gives 13 and is passed on to other handlers.
    if (categoryId > Document.GetMaxCategoryId())
    {
        event.Skip();
        return;
    }
    ChangeCategory(categoryId);
}

// Helpers.

long CDetailsView::GetSelectedRow() const
{
    const long row = GetSelection();
    // A selection beyond the end of Rows counts as none, so a caller needs to test only for a
    // negative answer before indexing.
    return row < static_cast<long>(Rows.size()) ? row : -1;
}

long CDetailsView::FindRow(int unitId) const
{
    for (size_t row = 0; row < Rows.size(); ++row)
    {
        if (Rows[row].Id == unitId)
            return static_cast<long>(row);
    }
    // A missing unit is an ordinary answer: SelectUnit then selects nothing, and OnDelete has no
    // row left to remove.
    return -1;
}
