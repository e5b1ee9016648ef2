/*
 * Checks the link object that ties an address to a hyperlink control, and which addresses really
 * reach the default browser. The fixture shows a frame with two controls and notes how many
 * addresses were opened before the test. Tests then open links by a method call, a simulated mouse
 * click or a hand-made event, and look only at the addresses added since. That starting count is
 * needed because the record covers the whole run of the test program.
 */
#include "InterfaceTest.h"

#include "dialogs/HyperLink.h"
#include "foundation/WindowHelpers.h"
#include "resources/ProductInfo.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <thread>
#include <wx/frame.h>
#include <wx/hyperlink.h>
#include <wx/uiaction.h>

namespace
{
/// A window with two link controls: one that has an address kept for its id, one that has not.
class HyperLinkTest : public testing::Test
{
protected:
    static constexpr int UnknownLinkId = 1234;

    void SetUp() override
    {
        Window = new wxFrame(nullptr, wxID_ANY, "Links", wxPoint(0, 0), wxSize(400, 200));
        ProductControl = CHyperLink::CreateControl(Window, ProductInfo::WebPageLinkId, ProductInfo::WebPageAddress);
        ProductControl->Move(20, 20);
        OtherControl = CHyperLink::CreateControl(Window, UnknownLinkId, "Elsewhere");
        // Empties the address after creation, so that this control carries none of its own.
        OtherControl->SetURL(wxString());
        OtherControl->Move(20, 80);
        Window->Show();
        PumpEvents();
        // Read last, with the window already up, so that only what the test body opens counts as
        // new.
        OpenedBefore = OpenedAddresses().size();
    }

    void TearDown() override
    {
        // Destroy on a frame only schedules its deletion, which takes the child controls along;
        // pumping carries it out before the next test.
        Window->Destroy();
        PumpEvents();
    }

    /// The addresses opened since the test began, once there are count of them.
    std::vector<std::string> WaitForOpened(size_t count)
    {
        // A timeout is not reported here; the caller sees a list that is too short. With a count
        // of 0 the condition holds at once, and only the pause below gives a stray launch time to
        // appear.
        PumpEventsUntil([&] { return OpenedAddresses().size() >= OpenedBefore + count; });
        // Launches that should not have happened would have had time to arrive too.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const std::vector<std::string> all = OpenedAddresses();
        // Returns everything after the starting count, so surplus launches show up too. With 3
        // addresses before and 5 now, the last two are returned; the min keeps the start within a
        // shorter list.
        return {all.begin() + static_cast<long>(std::min(OpenedBefore, all.size())), all.end()};
    }

    static void Click(wxHyperlinkCtrlBase* control)
    {
        wxUIActionSimulator mouse;
        // Aims 5 pixels in from the left edge at half height, in screen coordinates, because the
        // simulator moves the real pointer.
        mouse.MouseMove(control->GetScreenRect().GetLeftTop() + wxPoint(5, control->GetSize().y / 2));
        PumpEvents();
        mouse.MouseClick();
        PumpEvents();
    }

    // Sends the control the hyperlink event that a click leads to, without needing the pointer.
    static void Activate(wxHyperlinkCtrlBase* control)
    {
        wxHyperlinkEvent activated(control, control->GetId(), control->GetURL());
        control->GetEventHandler()->ProcessEvent(activated);
    }

    wxFrame* Window = nullptr;
    wxHyperlinkCtrlBase* ProductControl = nullptr;
    wxHyperlinkCtrlBase* OtherControl = nullptr;
    size_t OpenedBefore = 0;
};
}

TEST_F(HyperLinkTest, OpensOnlyHttpAndHttpsAddressesAndMarksThemVisited)
{
    struct Case
    {
        const char* Address;
        bool Opens;
    };
    const Case cases[] = {
        {"https://shelvara.example.org/", true},
        {"HTTP://shelvara.example.org/page?x=1&y=2", true},
        {"ftp://shelvara.example.org/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-https://shelvara.example.org/", false},
        {"", false},
    };
    // Launches may arrive in another order than they were made, so order is ignored, but a
    // repeated launch still counts as a difference.
    std::multiset<std::string> expected;
    for (const Case& c : cases)
    {
        CHyperLink link;
        link.SetUrl(c.Address);
        link.OpenUrl();
        EXPECT_EQ(link.IsVisited(), c.Opens) << c.Address;
        if (c.Opens)
            expected.insert(c.Address);
    }
    const std::vector<std::string> opened = WaitForOpened(expected.size());
    EXPECT_EQ(std::multiset<std::string>(opened.begin(), opened.end()), expected);
}

TEST_F(HyperLinkTest, ClickOpensTheAddressKeptForTheControlAndShowsItVisited)
{
    CHyperLink link;
    // Only the id is given; the next check shows that the address is the one kept for that id.
    AttachHyperLink(Window, link, ProductInfo::WebPageLinkId);
    EXPECT_EQ(link.GetUrl(), ProductInfo::WebPageAddress);

    Click(ProductControl);
    EXPECT_EQ(WaitForOpened(1), std::vector<std::string>{ProductInfo::WebPageAddress});
    EXPECT_TRUE(link.IsVisited());
    EXPECT_TRUE(ProductControl->GetVisited());
    EXPECT_EQ(ProductControl->GetForegroundColour(), ProductControl->GetVisitedColour());
    // If both colours were equal, the check above would also pass for an unvisited link.
    EXPECT_NE(ProductControl->GetVisitedColour(), ProductControl->GetNormalColour());

    // A second click opens it again and leaves the dialog as it was.
    Activate(ProductControl);
    // The count runs from the start of the test, so 2 means the click and this repeat.
    EXPECT_EQ(WaitForOpened(2).size(), 2u);
    EXPECT_TRUE(Window->IsShown());
}

TEST_F(HyperLinkTest, LinkWithoutAddressDoesNothingAndStaysUnvisited)
{
    CHyperLink link;
    AttachHyperLink(Window, link, UnknownLinkId);
    EXPECT_TRUE(link.GetUrl().empty());

    Click(OtherControl);
    EXPECT_TRUE(WaitForOpened(0).empty());
    EXPECT_FALSE(link.IsVisited());
    EXPECT_FALSE(OtherControl->GetVisited());
    EXPECT_EQ(OtherControl->GetForegroundColour(), OtherControl->GetNormalColour());
}

TEST_F(HyperLinkTest, AttachingNeedsALinkControlOfThatId)
{
    CHyperLink link;
    // Neither an id that no child has nor a null control can be attached, and the same link object
    // can still be attached successfully afterwards.
    EXPECT_FALSE(link.AttachToDlgItem(Window, 4321, "https://a.example.org/"));
    EXPECT_FALSE(link.Attach(nullptr, "https://a.example.org/"));
    EXPECT_TRUE(link.AttachToDlgItem(Window, UnknownLinkId, "https://a.example.org/"));
    // Attaching also writes the address into the control, replacing the empty one from the
    // fixture.
    EXPECT_EQ(OtherControl->GetURL(), "https://a.example.org/");
}

TEST_F(HyperLinkTest, ControlDestroyedBeforeTheLinkLeavesItDetached)
{
    CHyperLink link;
    ASSERT_TRUE(link.AttachToDlgItem(Window, UnknownLinkId, "https://a.example.org/"));
    // The control goes while the link is still attached to it. The link must let go of it and
    // still open its address and count as visited.
    OtherControl->Destroy();
    PumpEvents();
    link.OpenUrl();  // touches no window
    EXPECT_TRUE(link.IsVisited());
    EXPECT_EQ(WaitForOpened(1).size(), 1u);
}
