#pragma once

#include "dialogs/ContextListCtrl.h"

/// The discs of the duplicate-disc dialog; a row's item data is the disc's UnitID.
class CDuplicateListCtrl final : public CContextListCtrl
{
public:
    using CContextListCtrl::CContextListCtrl;

    /// The UnitID of the selected disc; -1 when no row is selected.
    int GetSelectedItemId() const override;
};
