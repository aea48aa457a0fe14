// Values by item id, with neighbouring ids side by side in memory. Items that were made together are mostly walked
// together, and a plain hash table would scatter a large collection beyond the processor's caches.
#pragma once

#include "store/link_item.h"

#include <QHash>

// Copies share their pages until one is changed. Adding or removing a value may move the others.
template <typename T>
class IdMap {
public:
    int Size() const { return m_size; }
    bool Contains(ItemId id) const { return Find(id) != nullptr; }

    // Null when the id is absent.
    const T* Find(ItemId id) const { return FindIn(m_pages, id); }
    T* Find(ItemId id) { return FindIn(m_pages, id); }

    // Adds a new value when the id is absent.
    T& operator[](ItemId id) { return Insert(id, {}, false); }
    // Sets the value, which is new or replaces the one there.
    T& Insert(ItemId id, T value) { return Insert(id, std::move(value), true); }

    void Remove(ItemId id)
    {
        if (!Contains(id))
            return;
        Page& page = m_pages[id / kPageSize];
        const quint8 place = page.places[id % kPageSize];
        page.places[page.entries.last().id % kPageSize] = place;
        page.places[id % kPageSize] = 0;
        page.entries.swapItemsAt(place - 1, page.entries.size() - 1);
        page.entries.removeLast();
        if (page.entries.isEmpty())
            m_pages.remove(id / kPageSize);
        --m_size;
    }

    // Calls `visit(id, value)` for each value, in no particular order.
    template <typename F>
    void ForEach(F visit) const
    {
        for (const Page& page : m_pages) {
            for (const Entry& entry : page.entries)
                visit(entry.id, entry.value);
        }
    }

private:
    static constexpr ItemId kPageSize = 64;

    struct Entry {
        ItemId id;
        T value;
    };
    struct Page {
        QList<Entry> entries;
        std::array<quint8, kPageSize> places{};  // in `entries`, counted from 1; 0 for an absent id
    };

    T& Insert(ItemId id, T&& value, bool replace)
    {
        Page& page = m_pages[id / kPageSize];
        quint8& place = page.places[id % kPageSize];
        if (!place) {
            page.entries.append({id, std::move(value)});
            place = quint8(page.entries.size());
            ++m_size;
        } else if (replace) {
            page.entries[place - 1].value = std::move(value);
        }
        return page.entries[place - 1].value;
    }

    static auto* FindIn(auto& pages, ItemId id)
    {
        const auto page = pages.find(id / kPageSize);
        const int place = page == pages.end() ? 0 : page->places[id % kPageSize];
        return place ? &page->entries[place - 1].value : nullptr;
    }

    QHash<ItemId, Page> m_pages;
    int m_size = 0;
};
