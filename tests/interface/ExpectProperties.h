#pragma once

#include "dialogs/PropertiesDlg.h"

#include <functional>
#include <wx/testing.h>

/// Expects a properties dialog and hands it, unshown, to the answer, which gives the
/// dialog's result.
class ExpectProperties : public wxExpectModalBase<CPropertiesDlg, ExpectProperties>
{
public:
    explicit ExpectProperties(std::function<int(CPropertiesDlg&)> answer)
        : Answer(std::move(answer))
    {
    }

protected:
    int OnInvoked(CPropertiesDlg* dialog) const override { return Answer(*dialog); }

private:
    std::function<int(CPropertiesDlg&)> Answer;
};
