/*
 * Plays drags between the storages with made-up events and checks the tree, the list and the
 * storages' totals afterwards. A drag begins with the view's own begin-drag event, goes on with
 * mouse moves and ends with a button release, all sent to the view it started in. That view holds
 * the mouse capture, so it gets the moves even when the cursor is over the other pane. The target
 * is read from the tree's highlighted storage, where 0 means none.
 */
#include "ViewsFixture.h"

#include <functional>
#include <wx/popupwin.h>

namespace
{
using Texts = std::vector<wxString>;

struct Totals
{
    int64_t Discs = 0;
    int64_t Folders = 0;
    int64_t Files = 0;
    int64_t Size = 0;

    bool operator==(const Totals&) const = default;
};

// Lets a failed comparison print the figures in words instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Totals& totals)
{
    return out << totals.Discs << " discs, " << totals.Folders << " folders, " << totals.Files << " files, "
               << totals.Size << " bytes";
}

class DragTest : public ViewsTest
{
protected:
    void BeginTreeDrag(const wxTreeItemId& item)
    {
        wxTreeEvent start(wxEVT_TREE_BEGIN_DRAG, &Tree(), item);
        // The event carries its point in the tree's client coordinates, while ScreenPoint gives
        // screen coordinates.
        start.SetPoint(Tree().ScreenToClient(ScreenPoint(item)));
        Tree().ProcessWindowEvent(start);
        PumpEvents();
    }

    void BeginListDrag(const wxString& name)
    {
        wxListEvent start(wxEVT_LIST_BEGIN_DRAG, List().GetId());
        start.SetEventObject(&List());
        start.m_itemIndex = Row(name);
        start.m_pointDrag = List().ScreenToClient(ScreenPoint(Row(name)));
        List().ProcessWindowEvent(start);
        PumpEvents();
    }

    // The source is the view where the drag began, not the one under the point, just as a captured
    // mouse reports its moves.
    void MoveTo(wxWindow& source, const wxPoint& point)
    {
        Mouse(source, wxEVT_MOTION, point);
        PumpEvents();
    }

    void Release(wxWindow& source, const wxPoint& point)
    {
        Mouse(source, wxEVT_LEFT_UP, point);
        PumpEvents();
    }

    /// The picture of a drag from the view; null when there is none.
    static wxWindow* DragImage(wxWindow& view)
    {
        for (wxWindow* child : view.GetChildren())
        {
            // The picture is a popup window that is a child of the view. Hidden ones are passed
            // over, so a picture put away but not yet destroyed counts as gone.
            if (dynamic_cast<wxPopupWindow*>(child) != nullptr && child->IsShown())
                return child;
        }
        return nullptr;
    }

    /// Nothing of a drag is left: no picture, no captured mouse, no highlight.
    void ExpectNoDrag(wxWindow& source)
    {
        EXPECT_EQ(DragImage(source), nullptr);
        EXPECT_EQ(wxWindow::GetCapture(), nullptr);
        EXPECT_EQ(Tree().GetDropHighlightStorage(), 0);
    }

    wxPoint BelowTheLastItem()
    {
        // Attic is the last item, so 30 pixels under its lower edge there is nothing to drop on. A
        // lower left corner at (20, 100) gives (25, 130).
        wxRect last;
        Tree().GetBoundingRect(Item({"Attic"}), last);
        return Tree().ClientToScreen(last.GetBottomLeft() + wxPoint(5, 30));
    }

    Totals StorageTotals(int storageId)
    {
        const StorageProperties storage = Doc().GetStorageProperties(storageId);
        return {storage.DiscsNumber, storage.FoldersNumber, storage.FilesNumber, storage.StorageSize};
    }
};
}

TEST_F(DragTest, ADiscDraggedInTheTree_MovesToTheStorageOfTheItemItIsDroppedOn)
{
    const wxTreeItemId shelf = Item({"Shelf"});
    Tree().Expand(shelf);
    const wxPoint music = ScreenPoint(Item({"Box", "Music"}));

    BeginTreeDrag(Item({"Shelf", "Holiday"}));
    ASSERT_NE(DragImage(Tree()), nullptr);
    EXPECT_TRUE(Tree().HasCapture());
    MoveTo(Tree(), music);
    EXPECT_EQ(Tree().GetDropHighlightStorage(), Box);
    // The picture's corner stays 10 pixels left of and above the cursor, so at (200, 150) it sits
    // at (190, 140).
    EXPECT_EQ(DragImage(Tree())->GetScreenPosition(), music - wxPoint(10, 10)) << "the picture follows the cursor";
    MoveTo(Tree(), List().ClientToScreen(wxPoint(40, 40)));
    EXPECT_EQ(Tree().GetDropHighlightStorage(), 0) << "the list is no drop target";
    MoveTo(Tree(), music);
    EXPECT_EQ(Tree().GetDropHighlightStorage(), Box);
    EXPECT_NE(DragImage(Tree()), nullptr);
    Release(Tree(), music);

    ExpectNoDrag(Tree());
    EXPECT_EQ(ChildTexts(shelf), Texts{"Projects"});
    const wxTreeItemId box = Item({"Box"});
    EXPECT_EQ(Tree().GetSelection(), box);
    EXPECT_TRUE(Tree().IsItemExpanded(box));
    // The tree appends the moved disc after Music, while the list puts Holiday first.
    EXPECT_EQ(ChildTexts(box), (Texts{"Music", "Holiday"})) << "appended to the expanded storage";
    EXPECT_EQ(RowNames(), (Texts{"Holiday", "Music"}));
    // Holiday takes 1 disc, 2 folders, 4 files and 315 bytes with it. Box had 1 disc, no folders,
    // 1 file and 300 bytes, which makes 2, 2, 5 and 615; Shelf keeps Projects and notes.txt.
    EXPECT_EQ(StorageTotals(Box), (Totals{2, 2, 5, 615}));
    EXPECT_EQ(StorageTotals(Shelf), (Totals{0, 1, 2, 57}));
    EXPECT_EQ(Doc().GetStorageOfUnit(Id("beach.jpg")), Box);
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(DragTest, ATopLevelFileDraggedFromTheList_MovesAndTheListShowsItsNewStorage)
{
    const wxTreeItemId shelf = Item({"Shelf"});
    Tree().Expand(shelf);
    Select(shelf);
    const wxPoint attic = ScreenPoint(Item({"Attic"}));

    BeginListDrag("notes.txt");
    ASSERT_NE(DragImage(List()), nullptr);
    MoveTo(List(), attic);
    EXPECT_EQ(Tree().GetDropHighlightStorage(), Attic);
    // The offset from the cursor differs from the tree's: 6 pixels up instead of 10.
    EXPECT_EQ(DragImage(List())->GetScreenPosition(), attic - wxPoint(10, 6));
    Release(List(), attic);

    ExpectNoDrag(List());
    EXPECT_EQ(Tree().GetSelection(), Item({"Attic"}));
    EXPECT_EQ(RowNames(), Texts{"notes.txt"});
    EXPECT_EQ(ChildTexts(shelf), (Texts{"Holiday", "Projects"}));
    // Files do not appear in the tree, so Attic gets no child although the list shows the file.
    EXPECT_FALSE(Tree().ItemHasChildren(Item({"Attic"})));
    EXPECT_EQ(StorageTotals(Attic), (Totals{0, 0, 1, 7}));
    EXPECT_EQ(StorageTotals(Shelf), (Totals{1, 3, 5, 365}));
}

TEST_F(DragTest, ADropOnTheStorageTheListShows_ShowsTheUnitInTheList)
{
    Tree().Expand(Item({"Shelf"}));
    // Box is selected before the drop, so the selection does not change and the list has to be
    // refreshed all the same.
    Select(Item({"Box"}));
    const wxPoint box = ScreenPoint(Item({"Box"}));

    BeginTreeDrag(Item({"Shelf", "Holiday"}));
    MoveTo(Tree(), box);
    Release(Tree(), box);

    EXPECT_EQ(RowNames(), (Texts{"Holiday", "Music"}));
}

TEST_F(DragTest, OnlyAUnitLyingDirectlyInAStorage_StartsADrag)
{
    Select(Item({"Shelf", "Holiday"}));
    // Shelf is a storage and not a unit, and Photos lies inside a disc, so neither may start a
    // drag from either pane.
    BeginTreeDrag(Item({"Shelf"}));
    ExpectNoDrag(Tree());
    BeginTreeDrag(Item({"Shelf", "Holiday", "Photos"}));
    ExpectNoDrag(Tree());
    BeginListDrag("Photos");
    ExpectNoDrag(List());

    const wxPoint box = ScreenPoint(Item({"Box"}));
    // A release without a drag must not move anything, even over a storage that would accept a
    // drop.
    Release(List(), box);
    Release(Tree(), box);
    EXPECT_EQ(Doc().GetStorageOfUnit(Id("Photos")), Shelf);
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(DragTest, ADropOnNoItemOrOnItsOwnStorage_OrALostMouse_MovesNothing)
{
    const wxTreeItemId shelf = Item({"Shelf"});
    Tree().Expand(shelf);
    const auto below = [&] { Release(Tree(), BelowTheLastItem()); };
    const auto ownStorage = [&] {
        const wxPoint projects = ScreenPoint(Item({"Shelf", "Projects"}));
        MoveTo(Tree(), projects);
        // The item's own storage is highlighted like any other. Only the drop finds that there is
        // nothing to move.
        EXPECT_EQ(Tree().GetDropHighlightStorage(), Shelf);
        Release(Tree(), projects);
    };
    const auto lostMouse = [&] {
        MoveTo(Tree(), ScreenPoint(Item({"Box"})));
        // Stands for the system taking the mouse away in the middle of a drag. The drag must end
        // at once, and the release over Box that follows must no longer count as a drop.
        wxMouseCaptureLostEvent lost(Tree().GetId());
        lost.SetEventObject(&Tree());
        Tree().ProcessWindowEvent(lost);
        PumpEvents();
        ExpectNoDrag(Tree());
        Release(Tree(), ScreenPoint(Item({"Box"})));
    };
    // The three endings run on one document, so each must leave it untouched for the next. The
    // lambdas have different types and are wrapped to share one list.
    for (const std::function<void()>& end :
         {std::function<void()>(below), std::function<void()>(ownStorage), std::function<void()>(lostMouse)})
    {
        BeginTreeDrag(Item({"Shelf", "Holiday"}));
        ASSERT_NE(DragImage(Tree()), nullptr);
        end();
        ExpectNoDrag(Tree());
        EXPECT_EQ(Doc().GetStorageOfUnit(Id("Holiday")), Shelf);
        EXPECT_EQ(ChildTexts(shelf), (Texts{"Holiday", "Projects"}));
        EXPECT_FALSE(Doc().IsModified());
    }
}
