// The two toolbars that the user can customize.
#pragma once

#include "kit/tool_bar_ex.h"

class CNavigationToolBar : public CToolBarEx {
public:
    using CToolBarEx::CToolBarEx;

    // A step of its own after construction, because a virtual call in the base constructor would
    // not reach this override.
    void InitButtons() override;
    bool HasButtonText(Command command) const override;
};

class CViewModeToolBar : public CToolBarEx {
public:
    using CToolBarEx::CToolBarEx;

    void InitButtons() override;
    bool HasButtonText(Command) const override { return false; }
};
