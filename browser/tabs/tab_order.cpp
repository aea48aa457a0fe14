/*
 * Works out tab indices from plain numbers, without access to the tab bar.
 */
#include "browser/tabs/tab_order.h"

#include <QWheelEvent>

CloseActivation CloseActivationOf(TabOptions options)
{
    if (options.testFlag(TabOption::CloseActivatesRight))
        return CloseActivation::Right;
    return options.testFlag(TabOption::CloseActivatesPrevious) ? CloseActivation::Previous : CloseActivation::Left;
}

int NewTabIndex(TabOptions options, int active, int count)
{
    // With no tab yet, active is -1 and this gives 0.
    if (options.testFlag(TabOption::AddRightOfActive))
        return active + 1;
    if (options.testFlag(TabOption::AddAtEnd))
        return count;
    return options.testFlag(TabOption::AddAtStart) ? 0 : std::max(active, 0);
}

int TabAfterClose(CloseActivation rule, int closing, int previous, int count)
{
    // The highest index after the removal; closing the sole tab gives -1 under each rule.
    const int last = count - 2;
    if (rule == CloseActivation::Right)
        return std::min(closing, last);
    // Tabs behind the closed one move down: previous 4 becomes 3 when 2 closes.
    if (rule == CloseActivation::Previous && previous >= 0 && previous != closing)
        return std::min(previous > closing ? previous - 1 : previous, last);
    return std::min(std::max(closing - 1, 0), last);
}

int TabAfterSteps(int steps, int current, int count)
{
    // A remainder can be negative in C++: one step back from 0 of 4 gives -1, then 3.
    return count > 0 ? ((current + steps) % count + count) % count : current;
}

int TabAfterWheel(int delta, int current, int count)
{
    // A notch is 120, so 60 gives no step and -240 gives two forward.
    return TabAfterSteps(-delta / QWheelEvent::DefaultDeltasPerStep, current, count);
}
