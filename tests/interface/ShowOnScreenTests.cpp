#include "InterfaceTest.h"

#include "platform/gui/ShowOnScreen.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <optional>
#include <wx/frame.h>
#include <wx/panel.h>

namespace
{
/// Queues a press of the key for the window in the toolkit's own queue, as the window
/// system delivers one.
void QueueKeyPress(wxWindow& window, guint key)
{
    GdkWindow* target = gtk_widget_get_window(window.GetHandle());
    GdkEvent* press = gdk_event_new(GDK_KEY_PRESS);
    press->key.window = GDK_WINDOW(g_object_ref(target));
    press->key.time = GDK_CURRENT_TIME;
    press->key.keyval = key;
    gdk_event_set_device(press, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_window_get_display(target))));
    gdk_event_put(press);
    gdk_event_free(press);
}
}

TEST(ShowOnScreen, ReturnsOnceTheWindowIsPaintedAndLeavesTheUsersKeysToTheEventLoop)
{
    for (const bool managed : {false, true})
    {
        std::optional<WindowManager> desktop;
        if (managed)
            desktop.emplace();
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Shelvara", wxPoint(0, 0), wxSize(400, 300));
        int paints = 0;
        int keys = 0;
        frame->Bind(wxEVT_PAINT, [&paints](wxPaintEvent& event) {
            ++paints;
            event.Skip();
        });
        frame->Bind(wxEVT_CHAR_HOOK, [&keys](wxKeyEvent&) { ++keys; });
        auto* panel = new wxPanel(frame);
        panel->SetFocus();
        gtk_widget_realize(frame->GetHandle());
        QueueKeyPress(*frame, GDK_KEY_F5);

        ShowOnScreen(*frame);
        EXPECT_TRUE(frame->IsShown()) << managed;
        EXPECT_GT(paints, 0) << managed;
        EXPECT_EQ(keys, 0) << managed;

        EXPECT_TRUE(PumpEventsUntil([&keys] { return keys > 0; })) << managed;
        EXPECT_EQ(keys, 1) << managed;
        frame->Destroy();
        PumpEvents();
    }
}
