#include "platform/gui/ShowOnScreen.h"

#include <dlfcn.h>
#include <thread>
#include <wx/app.h>
#include <wx/toplevel.h>

namespace
{
// GTK is loaded with wxWidgets; its headers are not needed for the one call.
void Realize(wxTopLevelWindow& window)
{
    using RealizeFunction = void (*)(void*);
    static const auto realize = reinterpret_cast<RealizeFunction>(dlsym(RTLD_DEFAULT, "gtk_widget_realize"));
    if (realize != nullptr && window.GetHandle() != nullptr)
        realize(window.GetHandle());
}
}

void ShowOnScreen(wxTopLevelWindow& window, std::chrono::milliseconds limit)
{
    Realize(window);
    // The toolkit draws a window only once the X server has mapped it.
    bool drawn = false;
    const auto onPaint = [&drawn](wxPaintEvent& event) {
        drawn = true;
        event.Skip();
    };
    window.Bind(wxEVT_PAINT, onPaint);
    window.Show();
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (window.IsShown() && !drawn && std::chrono::steady_clock::now() < deadline)
    {
        wxTheApp->Yield(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    window.Unbind(wxEVT_PAINT, onPaint);
}
