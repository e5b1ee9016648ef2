// How the virtual item view of the right pane scales with the number of items. Fills a
// view in a 1000 by 700 window with names in memory and the views' real image lists,
// then times the first paint of 100,000 items and a repaint of 100 against one of
// 1,000,000 items, in each of the three layouts, and the resident memory the view takes
// for a million items. Needs a display:
// xvfb-run -a -s "-screen 0 1600x1200x24" bin/ItemViewBenchmark [repaints]

#include "platform/gui/VirtualItemView.h"
#include "shell/ImageListsHolder.h"
#include "shell/UnitIcons.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/frame.h>

namespace
{
using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key)
    {
        long value = 0;
        if (key == "VmRSS:" && status >> value)
            return value;
        status.ignore(256, '\n');
    }
    return 0;
}

/// Items whose names and images come from vectors, as the details view's come from its
/// rows; it counts the cells drawn.
class BenchmarkView final : public VirtualItemView
{
public:
    BenchmarkView(wxWindow* parent, const std::vector<wxString>& names, const std::vector<int>& images)
        : VirtualItemView(parent),
          Names(names),
          Pictures(images)
    {
    }

    mutable long CellsDrawn = 0;

protected:
    wxString OnGetItemText(long item) const override
    {
        ++CellsDrawn;
        return Names[item];
    }
    int OnGetItemImage(long item) const override { return Pictures[item]; }

private:
    const std::vector<wxString>& Names;
    const std::vector<int>& Pictures;
};

/// Paints the view at once and gives the time it took.
double Paint(BenchmarkView& view)
{
    const Clock::time_point start = Clock::now();
    view.Refresh();
    view.Update();
    return MillisecondsSince(start);
}

double MedianRepaint(BenchmarkView& view, int repaints)
{
    std::vector<double> times;
    for (int i = 0; i < repaints; ++i)
        times.push_back(Paint(view));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

const char* LayoutName(VirtualItemView::Layout layout)
{
    switch (layout)
    {
    case VirtualItemView::Layout::SmallIcons:
        return "Small icons";
    case VirtualItemView::Layout::List:
        return "List";
    case VirtualItemView::Layout::Icons:
        break;
    }
    return "Icons";
}

void Run(int repaints)
{
    constexpr long Million = 1'000'000;
    ImageListsHolder lists;
    const int fileTypes[] = {lists.AddFileTypeIcon("jpg"), lists.AddFileTypeIcon("mp3"), lists.AddFileTypeIcon("txt")};
    std::vector<wxString> names;
    std::vector<int> images;
    names.reserve(Million);
    images.reserve(Million);
    for (long i = 0; i < Million; ++i)
    {
        names.push_back(wxString::Format("IMG_%07ld holiday at the seaside, second week.jpg", i));
        images.push_back(i % 10 == 0 ? UnitIcons::Folder : fileTypes[i % 3] >= 0 ? fileTypes[i % 3] : UnitIcons::File);
    }

    auto* frame = new wxFrame(nullptr, wxID_ANY, "Item view benchmark", wxPoint(0, 0), wxSize(1000, 700));
    auto* view = new BenchmarkView(frame, names, images);
    view->SetImageLists(&lists.Large(), &lists.Small());
    frame->Show();
    // The window is mapped and exposed once; only then does a paint reach the screen.
    const Clock::time_point shown = Clock::now();
    while (view->CellsDrawn == 0 && MillisecondsSince(shown) < 5000)
    {
        view->SetItemCount(1);
        wxTheApp->Yield();
    }
    if (view->CellsDrawn == 0)
    {
        std::fprintf(stderr, "the view was never painted\n");
        return;
    }
    const wxSize client = view->GetClientSize();
    std::printf("View of %d x %d pixels, median of %d repaints\n", client.x, client.y, repaints);

    for (const auto layout :
         {VirtualItemView::Layout::Icons, VirtualItemView::Layout::SmallIcons, VirtualItemView::Layout::List})
    {
        view->SetLayout(layout);
        view->SetItemCount(0);
        Paint(*view);

        Clock::time_point start = Clock::now();
        view->SetItemCount(100'000);
        view->CellsDrawn = 0;
        view->Update();
        const double firstPaint = MillisecondsSince(start);
        const long cells = view->CellsDrawn;

        // A million once first, so that the memory the scrollbar takes when it first shows
        // is not counted.
        view->SetItemCount(Million);
        Paint(*view);
        view->SetItemCount(100);
        const double few = MedianRepaint(*view, repaints);
        const long before = ResidentKiB();
        view->SetItemCount(Million);
        const double many = MedianRepaint(*view, repaints);
        const long grown = ResidentKiB() - before;
        std::printf("%-12s first paint of 100,000: %6.2f ms (%ld cells)  repaint 100: %6.2f ms  "
                    "1,000,000: %6.2f ms  ratio %.2f  memory for 1,000,000: %ld KiB\n",
                    LayoutName(layout), firstPaint, cells, few, many, many / few, grown);
    }
    frame->Destroy();
}
}

/// Runs the benchmark once the toolkit is up and its loop is running.
class BenchmarkApp final : public wxApp
{
public:
    bool OnInit() override
    {
        const int repaints = argc > 1 ? std::atoi(argv[1].c_str()) : 50;
        if (repaints <= 0)
        {
            std::fprintf(stderr, "usage: ItemViewBenchmark [repaints]\n");
            return false;
        }
        CallAfter([this, repaints] {
            Run(repaints);
            ExitMainLoop();
        });
        return true;
    }
};

wxIMPLEMENT_APP(BenchmarkApp);
