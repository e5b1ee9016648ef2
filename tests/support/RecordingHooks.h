#pragma once

#include "platform/InterfaceHooks.h"

#include <vector>
#include <wx/string.h>

/// Records what the error reporter shows and how often it asks the main window to close.
class RecordingHooks : public InterfaceHooks
{
public:
    void ShowErrorMessage(const wxString& text) override { Messages.push_back(text); }
    void RequestMainWindowClose() override { ++CloseRequests; }

    std::vector<wxString> Messages;
    int CloseRequests = 0;
};
