// Where a new tab goes, and which tab is selected after a close or a turn of the wheel.
#pragma once

#include "store/property_store.h"

// Which tab takes over from the active one when that is removed.
enum class CloseActivation { Right = 256, Left = 512, Previous = 1024 };

CloseActivation CloseActivationOf(TabOptions options);

// `active` is -1 when there is no tab yet.
int NewTabIndex(TabOptions options, int active, int count);

// The index that is selected once the active tab has gone. `previous`, the tab viewed before it or -1, and `count` are
// as they were before.
int TabAfterClose(CloseActivation rule, int closing, int previous, int count);

// The tab `steps` places on, going round at both ends.
int TabAfterSteps(int steps, int current, int count);

// Turning the wheel towards the user gives the next tab or page, away from the user the previous one. `delta` is in
// eighths of a degree; less than a notch changes nothing.
int TabAfterWheel(int delta, int current, int count);
