#include "platform/gui/ShowOnScreen.h"

#include <gtk/gtk.h>
#include <memory>
#include <thread>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/toplevel.h>

void ShowOnScreen(wxTopLevelWindow& window, std::chrono::milliseconds limit)
{
    if (window.GetHandle() != nullptr)
        gtk_widget_realize(window.GetHandle());
    // The toolkit draws a window only once the X server has mapped it.
    bool drawn = false;
    const auto onPaint = [&drawn](wxPaintEvent& event) {
        drawn = true;
        event.Skip();
    };
    window.Bind(wxEVT_PAINT, onPaint);
    window.Show();

    // The window system's events are handled as they come, the user's keys and clicks
    // are held back for the event loop, and the program's own queued events and idle
    // work run as the event loop runs them.
    std::unique_ptr<wxEventLoopBase> ownLoop;
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (loop == nullptr)
    {
        ownLoop = std::make_unique<wxGUIEventLoop>();
        loop = ownLoop.get();
    }
    const wxEventLoopActivator active(loop);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (window.IsShown() && !drawn && std::chrono::steady_clock::now() < deadline)
    {
        loop->YieldFor(wxEVT_CATEGORY_UI);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    window.Unbind(wxEVT_PAINT, onPaint);
}
