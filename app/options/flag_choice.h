// A choice of one among several that is stored as a bit for each. An entry whose flag is 0 stands for "none of them".
#pragma once

#include "kit/form_page.h"

#include <span>

template <typename Flag>
class FlagChoice {
public:
    FlagChoice(QFlags<Flag>& flags, std::span<const FlagLabel<Flag>> entries) : m_flags(flags), m_entries(entries) {}

    QStringList Labels() const
    {
        QStringList labels;
        for (const auto& entry : m_entries)
            labels << entry.label.toString();
        return labels;
    }

    // The first entry whose bit is set, else the one without a bit, else -1.
    int Index() const
    {
        auto found =
            std::ranges::find_if(m_entries, [this](const auto& entry) { return m_flags.testAnyFlag(entry.flag); });
        if (found == m_entries.end())
            found = std::ranges::find(m_entries, Flag{}, &FlagLabel<Flag>::flag);
        return found == m_entries.end() ? -1 : int(found - m_entries.begin());
    }

    // Sets the bit of that entry and clears those of the others.
    void Store(int index) const
    {
        for (int entry = 0; entry < std::ssize(m_entries); ++entry)
            m_flags.setFlag(m_entries[entry].flag, entry == index);
    }

private:
    QFlags<Flag>& m_flags;
    std::span<const FlagLabel<Flag>> m_entries;
};
