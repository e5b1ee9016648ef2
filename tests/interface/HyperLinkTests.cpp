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
        window = new wxFrame(nullptr, wxID_ANY, "Links", wxPoint(0, 0), wxSize(400, 200));
        productControl = CHyperLink::CreateControl(window, ProductInfo::WebPageLinkId, ProductInfo::WebPageAddress);
        productControl->Move(20, 20);
        otherControl = CHyperLink::CreateControl(window, UnknownLinkId, "Elsewhere");
        otherControl->SetURL(wxString());
        otherControl->Move(20, 80);
        window->Show();
        PumpEvents();
        openedBefore = OpenedAddresses().size();
    }

    void TearDown() override
    {
        window->Destroy();
        PumpEvents();
    }

    /// The addresses opened since the test began, once there are count of them.
    std::vector<std::string> WaitForOpened(size_t count)
    {
        PumpEventsUntil([&] { return OpenedAddresses().size() >= openedBefore + count; });
        // Launches that should not have happened would have had time to arrive too.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const std::vector<std::string> all = OpenedAddresses();
        return {all.begin() + static_cast<long>(std::min(openedBefore, all.size())), all.end()};
    }

    static void Click(wxHyperlinkCtrlBase* control)
    {
        wxUIActionSimulator mouse;
        mouse.MouseMove(control->GetScreenRect().GetLeftTop() + wxPoint(5, control->GetSize().y / 2));
        PumpEvents();
        mouse.MouseClick();
        PumpEvents();
    }

    static void Activate(wxHyperlinkCtrlBase* control)
    {
        wxHyperlinkEvent activated(control, control->GetId(), control->GetURL());
        control->GetEventHandler()->ProcessEvent(activated);
    }

    wxFrame* window = nullptr;
    wxHyperlinkCtrlBase* productControl = nullptr;
    wxHyperlinkCtrlBase* otherControl = nullptr;
    size_t openedBefore = 0;
};
}

TEST_F(HyperLinkTest, OpensOnlyHttpAndHttpsAddressesAndMarksThemVisited)
{
    struct Case
    {
        const char* address;
        bool opens;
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
    std::multiset<std::string> expected;
    for (const Case& c : cases)
    {
        CHyperLink link;
        link.SetUrl(c.address);
        link.OpenUrl();
        EXPECT_EQ(link.IsVisited(), c.opens) << c.address;
        if (c.opens)
            expected.insert(c.address);
    }
    const std::vector<std::string> opened = WaitForOpened(expected.size());
    EXPECT_EQ(std::multiset<std::string>(opened.begin(), opened.end()), expected);
}

TEST_F(HyperLinkTest, ClickOpensTheAddressKeptForTheControlAndShowsItVisited)
{
    CHyperLink link;
    AttachHyperLink(window, link, ProductInfo::WebPageLinkId);
    EXPECT_EQ(link.GetUrl(), ProductInfo::WebPageAddress);

    Click(productControl);
    EXPECT_EQ(WaitForOpened(1), std::vector<std::string>{ProductInfo::WebPageAddress});
    EXPECT_TRUE(link.IsVisited());
    EXPECT_TRUE(productControl->GetVisited());
    EXPECT_EQ(productControl->GetForegroundColour(), productControl->GetVisitedColour());
    EXPECT_NE(productControl->GetVisitedColour(), productControl->GetNormalColour());

    // A second click opens it again and leaves the dialog as it was.
    Activate(productControl);
    EXPECT_EQ(WaitForOpened(2).size(), 2u);
    EXPECT_TRUE(window->IsShown());
}

TEST_F(HyperLinkTest, LinkWithoutAddressDoesNothingAndStaysUnvisited)
{
    CHyperLink link;
    AttachHyperLink(window, link, UnknownLinkId);
    EXPECT_TRUE(link.GetUrl().empty());

    Click(otherControl);
    EXPECT_TRUE(WaitForOpened(0).empty());
    EXPECT_FALSE(link.IsVisited());
    EXPECT_FALSE(otherControl->GetVisited());
    EXPECT_EQ(otherControl->GetForegroundColour(), otherControl->GetNormalColour());
}

TEST_F(HyperLinkTest, AttachingNeedsALinkControlOfThatId)
{
    CHyperLink link;
    EXPECT_FALSE(link.AttachToDlgItem(window, 4321, "https://a.example.org/"));
    EXPECT_FALSE(link.Attach(nullptr, "https://a.example.org/"));
    EXPECT_TRUE(link.AttachToDlgItem(window, UnknownLinkId, "https://a.example.org/"));
    EXPECT_EQ(otherControl->GetURL(), "https://a.example.org/");
}

TEST_F(HyperLinkTest, ControlDestroyedBeforeTheLinkLeavesItDetached)
{
    CHyperLink link;
    ASSERT_TRUE(link.AttachToDlgItem(window, UnknownLinkId, "https://a.example.org/"));
    otherControl->Destroy();
    PumpEvents();
    link.OpenUrl();  // touches no window
    EXPECT_TRUE(link.IsVisited());
    EXPECT_EQ(WaitForOpened(1).size(), 1u);
}
