/*
 * Tests the virtual item view in a real frame, and the label wrapping and shortening on a memory
 * DC. NamesView supplies the texts and records both the items it is asked for and the list events
 * it sends; the fixture puts it in a frame and offers helpers for geometry, mouse and letters.
 * Expected positions are worked out from the rectangles the view reports, so the tests do not
 * depend on the font or platform metrics. Each test fills the view first, then sends events
 * straight to it and reads back selection, rectangles or recorded events.
 */
#include "InterfaceTest.h"
#include "platform/gui/LabelText.h"
#include "platform/gui/VirtualItemView.h"

#include <clocale>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/textctrl.h>

namespace
{
using Layout = VirtualItemView::Layout;
using Part = VirtualItemView::ItemPart;

/// Items named from a list, all with image 0; it records the items asked for and the
/// list events it sends.
class NamesView final : public VirtualItemView
{
public:
    explicit NamesView(wxWindow* parent)
        : VirtualItemView(parent)
    {
        // The event types are known as run-time values, so wxEventTypeTag gives them the event
        // class that Bind needs. The handler stores a copy, as the event itself ends with the
        // call.
        for (const wxEventType type : {wxEVT_LIST_ITEM_ACTIVATED, wxEVT_LIST_BEGIN_DRAG, wxEVT_LIST_END_LABEL_EDIT})
            Bind(wxEventTypeTag<wxListEvent>(type), [this](wxListEvent& event) { Events.push_back(event); });
    }

    void SetNames(std::vector<wxString> names)
    {
        // The names are in place before the count changes, so a text requested because of the new
        // count is already there.
        Names = std::move(names);
        SetItemCount(static_cast<long>(Names.size()));
    }

    std::vector<wxListEvent> Events;
    mutable std::set<long> Asked;  ///< items whose text was asked for

protected:
    wxString OnGetItemText(long item) const override
    {
        Asked.insert(item);
        // Items past the end of the list get a made-up name, which lets a test set a count of a
        // million without storing a million strings.
        return item < static_cast<long>(Names.size()) ? Names[item] : wxString::Format("item %ld", item);
    }
    int OnGetItemImage(long) const override { return 0; }

private:
    std::vector<wxString> Names;
};

class VirtualItemViewTest : public testing::Test
{
protected:
    VirtualItemViewTest()
        : Large(48, 48),
          Small(24, 24)
    {
        // This is image 0, the one OnGetItemImage names for every item; each bitmap has the size
        // of its list.
        Large.Add(wxBitmap(48, 48));
        Small.Add(wxBitmap(24, 24));
        Frame = new wxFrame(nullptr, wxID_ANY, "Items", wxPoint(0, 0), wxSize(640, 480));
        View = new NamesView(Frame);
        // The view is handed pointers to lists that belong to the fixture. The destructor body
        // deletes the frame, and the view with it, before these members are destroyed.
        View->SetImageLists(&Large, &Small);
        Frame->Show();
        PumpEvents();
    }

    ~VirtualItemViewTest() override
    {
        Frame->Destroy();
        PumpEvents();
    }

    /// Numbered names, "item 0" on.
    void Fill(long count)
    {
        std::vector<wxString> names;
        for (long item = 0; item < count; ++item)
            names.push_back(wxString::Format("item %ld", item));
        View->SetNames(names);
    }

    wxRect Rect(long item, Part part = Part::Bounds)
    {
        // If the view refuses, the test is marked failed and an empty rectangle is returned, so
        // callers carry on.
        wxRect rect;
        EXPECT_TRUE(View->GetItemRect(item, rect, part)) << item;
        return rect;
    }

    // In client coordinates, so the point moves when the view scrolls.
    wxPoint Centre(long item) { return Rect(item).GetPosition() + Rect(item).GetSize() / 2; }

    /// Cells across a line of the flow, or down a column of the list.
    long PerLine()
    {
        // Counts on from item 1 while items share item 0's y, or its x in the List layout. With
        // four cells across, items 1 to 3 match and item 4 does not, giving 4. If everything fits
        // on one line the result is the item count.
        long item = 1;
        const bool columns = View->GetLayout() == Layout::List;
        while (item < View->GetItemCount() && (columns ? Rect(item).x == Rect(0).x : Rect(item).y == Rect(0).y))
            ++item;
        return item;
    }

    void Mouse(wxEventType type, const wxPoint& point, bool leftDown = false)
    {
        wxMouseEvent event(type);
        event.SetPosition(point);
        // wx treats a motion as dragging only while a button is marked down, so drag steps must
        // pass true.
        event.m_leftDown = leftDown;
        event.SetEventObject(View);
        View->ProcessWindowEvent(event);
    }

    void Type(wxChar letter)
    {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_uniChar = letter;
        // Letters beyond ASCII travel in the Unicode field alone, so the view has to read that one
        // to find them.
        key.m_keyCode = letter < 128 ? static_cast<int>(letter) : static_cast<int>(WXK_NONE);
        key.SetEventObject(View);
        View->ProcessWindowEvent(key);
    }

    /// The bottom right corner of the view, where a short list has no item.
    wxPoint EmptySpace()
    {
        const wxSize size = View->GetClientSize();
        return {size.x - 2, size.y - 2};
    }

    // The whole cell must be inside the client area; one cut off at the edge does not count as
    // shown.
    bool IsShown(long item) { return wxRect(View->GetClientSize()).Contains(Rect(item)); }

    wxImageList Large;
    wxImageList Small;
    wxFrame* Frame = nullptr;
    NamesView* View = nullptr;
};
}

// Runs the same checks for each layout, swapping the roles of x and y for List, which fills
// columns and scrolls sideways.
TEST_F(VirtualItemViewTest, Layouts_FlowTheirCellsAndScrollTheirWay)
{
    struct Case
    {
        Layout Style;
        bool Columns;     ///< top to bottom, scrolled sideways
        bool LabelBelow;  ///< else beside the image
    };
    const Case cases[] = {
        {Layout::Icons, false, true},
        {Layout::SmallIcons, false, false},
        {Layout::List, true, false},
    };
    // 300 items are meant to overflow the window in every layout, so that reaching the last one
    // requires scrolling.
    std::vector<wxString> names(300, "short");
    names[1] = "a name much longer than any cell could hold on one line or even two of them";
    View->SetNames(names);
    for (const Case& c : cases)
    {
        View->SetLayout(c.Style);
        PumpEvents();
        const wxRect first = Rect(0);
        const wxRect second = Rect(1);
        EXPECT_EQ(second.GetSize(), first.GetSize()) << "a long name widens no cell";
        // Neighbours share the coordinate across the line and advance along it: the same y and a
        // larger x in a row, the same x and a larger y in a column.
        EXPECT_EQ(c.Columns ? second.x : second.y, c.Columns ? first.x : first.y);
        EXPECT_GT(c.Columns ? second.y : second.x, c.Columns ? first.y : first.x);
        // Compares two truth values: the cell must be at least 48 high in Icons and must be lower
        // than that in the other layouts.
        EXPECT_EQ(first.height >= 48, c.Style == Layout::Icons) << first.height;

        const wxRect icon = Rect(0, Part::Icon);
        const wxRect label = Rect(0, Part::Label);
        EXPECT_EQ(icon.GetSize(), c.Style == Layout::Icons ? wxSize(48, 48) : wxSize(24, 24));
        // GetBottom is the last row inside the rectangle: an icon at y 0 with height 48 has its
        // bottom at 47, so a label at 47 or below counts as beneath it.
        EXPECT_EQ(label.y >= icon.GetBottom(), c.LabelBelow);
        EXPECT_EQ(label.x >= icon.GetRight(), !c.LabelBelow);
        EXPECT_TRUE(first.Contains(icon) && first.Contains(label));

        View->EnsureVisible(299);
        EXPECT_TRUE(IsShown(299));
        // HitTest must undo GetItemRect after scrolling too, which fails if just one of them takes
        // the scroll offset into account.
        EXPECT_EQ(View->HitTest(Centre(299)), 299);
        const wxRect scrolled = Rect(0);
        // Rectangles are relative to the visible area, so item 0 gets a negative coordinate once
        // it has scrolled off.
        EXPECT_LT(c.Columns ? scrolled.x : scrolled.y, 0) << "scrolled along its lines";
        EXPECT_EQ(c.Columns ? scrolled.y : scrolled.x, 0);
        View->EnsureVisible(0);
        EXPECT_EQ(Rect(0).GetPosition(), wxPoint(0, 0));
    }
    // The loop ended in List, so switching to Icons is a real change of layout.
    View->SelectItem(5);
    View->SetLayout(Layout::Icons);
    EXPECT_EQ(View->GetSelection(), 5) << "the selection stays across a change of layout";
}

TEST_F(VirtualItemViewTest, Keys_MoveTheSelectionAcrossAndAlongTheLines)
{
    Fill(500);
    for (const Layout style : {Layout::Icons, Layout::SmallIcons, Layout::List})
    {
        View->SetLayout(style);
        PumpEvents();
        // Measured anew for each layout, because the number of cells in a line depends on cell and
        // window size.
        const long line = PerLine();
        const bool columns = style == Layout::List;
        // With a single cell in a line, moving across and along would both lead from 10 to 11 and
        // the table could not tell them apart.
        ASSERT_GT(line, 1);
        struct Case
        {
            int Key;
            long From;
            long To;
        };
        // With four icons across, Down goes from 10 to 14 and Up returns. In a list of 20 to a
        // column, Right goes from 10 to 30, while Left stays at 10 as there is no column before
        // it; with 8 to a column Left reaches 2. The later rows cover the ends, where the
        // selection stays put, and -1, no selection, from which Down picks item 0.
        const Case cases[] = {
            {WXK_RIGHT, 10, columns ? 10 + line : 11},
            {WXK_LEFT, 10, columns ? (line <= 10 ? 10 - line : 10) : 9},
            {WXK_DOWN, 10, columns ? 11 : 10 + line},
            {WXK_UP, 10 + line, columns ? 9 + line : 10},
            {WXK_UP, 0, 0},
            {WXK_END, 10, 499},
            {WXK_HOME, 300, 0},
            {WXK_DOWN, -1, 0},
            {WXK_RIGHT, 499, 499},
        };
        for (const Case& c : cases)
        {
            View->SelectItem(c.From);
            PressKey(*View, c.Key);
            EXPECT_EQ(View->GetSelection(), c.To) << c.Key << " from " << c.From;
            // The key must also scroll: End from item 10 has to bring item 499 fully into view.
            EXPECT_TRUE(IsShown(c.To));
        }
        View->SelectItem(0);
        PressKey(*View, WXK_PAGEDOWN);
        const long page = View->GetSelection();
        EXPECT_GT(page, line) << "a page is several lines";
        EXPECT_TRUE(IsShown(page));
        PressKey(*View, WXK_PAGEUP);
        EXPECT_EQ(View->GetSelection(), 0);
    }
}

TEST_F(VirtualItemViewTest, ALetter_SelectsTheNextItemStartingWithIt_RoundFromTheEnd)
{
    // The program runs in the user's locale, whose character classes give the case of
    // letters beyond ASCII.
    const std::string previousLocale = std::setlocale(LC_CTYPE, nullptr);
    // The earlier locale name was copied into a string because a later setlocale call may
    // overwrite the returned text. If this call fails the locale is unchanged, so leaving the test
    // here needs no restoring.
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    View->SetNames({"apple", "Banana", "avocado", wxString::FromUTF8("Яблоко"), wxString::FromUTF8("яма")});
    // The steps build on each other. The first 'a' finds "apple" and the second "avocado"; 'A'
    // wraps round to "apple", ignoring case. No name starts with 'z', so the selection stays at 1.
    // The Cyrillic letters then go to 3, on to 4, and wrap back to 3, each matching both cases.
    const struct
    {
        wxChar Letter;
        long Expected;
    } cases[] = {
        {'a', 0}, {'a', 2}, {'A', 0}, {'b', 1}, {'z', 1}, {L'я', 3}, {L'Я', 4}, {L'я', 3},
    };
    for (const auto& c : cases)
    {
        Type(c.Letter);
        EXPECT_EQ(View->GetSelection(), c.Expected) << static_cast<int>(c.Letter);
    }
    // The locale belongs to the whole process, so it is put back for later tests. The checks in
    // the loop are non-fatal, so this line is reached even when one fails.
    std::setlocale(LC_CTYPE, previousLocale.c_str());
}

TEST_F(VirtualItemViewTest, TheMouse_SelectsOpensAndDragsAnItem)
{
    // Few enough items to leave the bottom right corner empty, as EmptySpace needs.
    Fill(20);
    Mouse(wxEVT_LEFT_DOWN, Centre(3));
    EXPECT_EQ(View->GetSelection(), 3);
    Mouse(wxEVT_LEFT_UP, Centre(3));
    Mouse(wxEVT_LEFT_DOWN, EmptySpace());
    EXPECT_EQ(View->GetSelection(), -1) << "empty space selects nothing";
    // Plain clicks may change the selection but must send none of the recorded events.
    EXPECT_TRUE(View->Events.empty());

    Mouse(wxEVT_LEFT_DCLICK, Centre(4));
    ASSERT_EQ(View->Events.size(), 1u);
    EXPECT_EQ(View->Events[0].GetEventType(), wxEVT_LIST_ITEM_ACTIVATED);
    EXPECT_EQ(View->Events[0].GetIndex(), 4);
    EXPECT_EQ(View->GetSelection(), 4);
    View->Events.clear();

    // A press moved within the drag threshold is a click; past it, a drag, once.
    Mouse(wxEVT_LEFT_DOWN, Centre(5));
    Mouse(wxEVT_MOTION, Centre(5) + wxPoint(1, 1), true);
    EXPECT_TRUE(View->Events.empty());
    Mouse(wxEVT_MOTION, Centre(5) + wxPoint(30, 0), true);
    // The drag has already begun, so this further motion must not send a second event.
    Mouse(wxEVT_MOTION, Centre(5) + wxPoint(40, 0), true);
    ASSERT_EQ(View->Events.size(), 1u);
    EXPECT_EQ(View->Events[0].GetEventType(), wxEVT_LIST_BEGIN_DRAG);
    EXPECT_EQ(View->Events[0].GetIndex(), 5);
    // The event reports where the threshold was crossed, not where the button went down.
    EXPECT_EQ(View->Events[0].GetPoint(), Centre(5) + wxPoint(30, 0));
    Mouse(wxEVT_LEFT_UP, Centre(5) + wxPoint(40, 0));
    View->Events.clear();

    // Moving with the button down from empty space drags nothing.
    Mouse(wxEVT_LEFT_DOWN, EmptySpace());
    // The point lies in item 0's cell, so this shows that a drag depends on where the press was,
    // not on what is under the pointer later.
    Mouse(wxEVT_MOTION, wxPoint(10, 10), true);
    EXPECT_TRUE(View->Events.empty());
}

// Ends an edit in four ways and expects exactly one event from each, with the cancelled flag set
// for Esc alone.
TEST_F(VirtualItemViewTest, ALabelEdit_EndsOnce_KeepingOrCancellingTheText)
{
    struct Case
    {
        const char* How;
        std::function<void(wxTextCtrl&)> End;
        bool Cancelled;
    };
    const Case cases[] = {
        {"Enter",
         [](wxTextCtrl& edit) {
             wxCommandEvent enter(wxEVT_TEXT_ENTER, edit.GetId());
             enter.SetEventObject(&edit);
             edit.ProcessWindowEvent(enter);
         },
         false},
        {"Esc", [](wxTextCtrl& edit) { PressKey(edit, WXK_ESCAPE); }, true},
        {"the focus going elsewhere",
         [this](wxTextCtrl&) {
             auto* other = new wxTextCtrl(Frame, wxID_ANY, "", wxPoint(500, 400));
             other->SetFocus();
             // The focus change arrives through the event loop, so the control must live until it
             // has really taken the focus.
             PumpEventsUntil([&] { return other->HasFocus(); });
             other->Destroy();
         },
         false},
        {"the view's own end", [this](wxTextCtrl&) { View->EndEditLabel(false); }, false},
    };
    Fill(10);
    for (const Case& c : cases)
    {
        View->Events.clear();
        View->EditLabel(2);
        wxTextCtrl* edit = View->GetEditControl();
        ASSERT_NE(edit, nullptr);
        // NamesView does not store edited labels, so each round starts again from "item 2".
        EXPECT_EQ(edit->GetValue(), "item 2");
        ASSERT_TRUE(PumpEventsUntil([&] { return edit->HasFocus(); }));
        EXPECT_TRUE(Rect(2).Intersects(edit->GetRect()));
        edit->SetValue("renamed");
        c.End(*edit);
        // A second end, this time cancelling, must find nothing left to do. Were the edit still
        // open, it would add an event or report a cancelled edit where the text should be kept.
        View->EndEditLabel(true);
        PumpEvents();

        EXPECT_EQ(View->GetEditControl(), nullptr) << c.How;
        ASSERT_EQ(View->Events.size(), 1u) << c.How;
        const wxListEvent& ended = View->Events[0];
        EXPECT_EQ(ended.GetEventType(), wxEVT_LIST_END_LABEL_EDIT);
        EXPECT_EQ(ended.GetIndex(), 2);
        // The typed text is delivered even after Esc, so a receiver must check IsEditCancelled
        // before using the label.
        EXPECT_EQ(ended.GetLabel(), "renamed");
        EXPECT_EQ(ended.IsEditCancelled(), c.Cancelled) << c.How;
    }
}

TEST_F(VirtualItemViewTest, APaint_AsksOnlyForTheCellsOnScreen_WhateverTheCount)
{
    for (const Layout style : {Layout::Icons, Layout::SmallIcons, Layout::List})
    {
        View->SetLayout(style);
        for (const long count : {100L, 1'000'000L})
        {
            // Drops the stored names, so the texts come from the fallback in NamesView and the
            // large count costs no memory.
            Fill(0);
            View->SetItemCount(count);
            // The far end is the demanding place: a paint that walked from item 0 would ask for
            // texts off screen.
            View->EnsureVisible(count - 1);
            // Cleared after scrolling, so that requests made by earlier paints are not counted.
            View->Asked.clear();
            View->Refresh();
            // Update asks for the paint at once; pumping events then covers whatever is left to
            // the event loop.
            View->Update();
            PumpEvents();
            // Without any request the loop below would pass without checking anything.
            ASSERT_FALSE(View->Asked.empty());
            for (const long item : View->Asked)
                EXPECT_TRUE(wxRect(View->GetClientSize()).Intersects(Rect(item))) << item << " of " << count;
            // Shows that the paint took place at the scrolled position and reached the last item.
            EXPECT_TRUE(View->Asked.count(count - 1));
        }
    }
}

TEST(LabelTextTest, ALabel_FitsItsWidthInTwoLinesAtMost_EndingWithAnEllipsis)
{
    wxBitmap bitmap(200, 50);
    wxMemoryDC dc(bitmap);
    dc.SetFont(*wxNORMAL_FONT);
    // The width is taken from ten letters in the DC's own font, so "abcdefghijklmnop" splits into
    // ten and six letters whatever the font measures.
    const int width = dc.GetTextExtent("abcdefghij").x;
    const wxString ellipsis = wxString::FromUTF8("\xE2\x80\xA6");
    struct Case
    {
        wxString Text;
        std::vector<wxString> Lines;
    };
    // A short text stays whole, a break at a space drops that space, and a word wider than the
    // line is cut inside.
    const Case cases[] = {
        {"abc", {"abc"}},
        {"abcdefg hijk", {"abcdefg", "hijk"}},
        {"abcdefghijklmnop", {"abcdefghij", "klmnop"}},
    };
    for (const Case& c : cases)
    {
        const std::vector<wxString> lines = WrapLabel(dc, c.Text, width);
        EXPECT_EQ(lines, c.Lines) << c.Text;
        for (const wxString& line : lines)
            EXPECT_LE(dc.GetTextExtent(line).x, width) << line;
    }
    // Longer than two lines: the second ends with the ellipsis.
    for (const wxString& text :
         {wxString("abcdef ghijklmnopqrstuvwxyz"), wxString::FromUTF8("Отчёт о поездке на море летом")})
    {
        // The Cyrillic text takes more than one byte a letter in UTF-8, so a cut counted in bytes
        // would show up here.
        const std::vector<wxString> lines = WrapLabel(dc, text, width);
        ASSERT_EQ(lines.size(), 2u) << text;
        EXPECT_TRUE(lines[1].EndsWith(ellipsis)) << lines[1];
        for (const wxString& line : lines)
            EXPECT_LE(dc.GetTextExtent(line).x, width) << line;
    }
    // The first line still breaks at the space; the shortening affects the second line alone.
    EXPECT_EQ(WrapLabel(dc, "abcdef ghijklmnopqrstuvwxyz", width)[0], "abcdef");
    EXPECT_EQ(EllipsizeLabel(dc, "abc", width), "abc");
    // EllipsizeLabel keeps to one line, and the ellipsis itself has to fit within the width.
    const wxString cut = EllipsizeLabel(dc, "abcdefghijklmnop", width);
    EXPECT_TRUE(cut.EndsWith(ellipsis)) << cut;
    EXPECT_LE(dc.GetTextExtent(cut).x, width);
}
