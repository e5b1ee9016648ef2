#pragma once

#include <chrono>

class wxTopLevelWindow;

/// Shows the top-level window and handles the window system's events until it has been
/// drawn on the screen (so the window manager has mapped it), at most for the time limit.
/// A dialog shown before its parent is on the screen can be taken for a window of its
/// own and stacked below it. The user's keys and clicks wait for the event loop: none of
/// them is handled inside the wait.
///
/// The window is realised at its own size first: otherwise the toolkit holds the first
/// show back until the window manager tells the frame's size, and meanwhile lays the
/// menu bar and toolbar out in a window of no size, with warnings.
void ShowOnScreen(wxTopLevelWindow& window, std::chrono::milliseconds limit = std::chrono::seconds(2));
