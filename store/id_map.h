// Values by item id, with neighbouring ids side by side in memory. Items that were made together are mostly walked
// together, and a plain hash table would scatter a large collection beyond the processor's caches.
#pragma once

#include "store/link_item.h"

#include <QHash>
#include <QList>

template <typename T>
struct IdMapEntry {
    ItemId id;
    T value;
};
// The values are records of Qt's texts and lists, which may be moved in memory as they are.
template <typename T>
Q_DECLARE_TYPEINFO_BODY(IdMapEntry<T>, Q_RELOCATABLE_TYPE);

// Copies share their pages until one is changed. Adding or removing a value may move the others.
template <typename T>
class IdMap {
public:
    int Size() const { return m_size; }
    bool Contains(ItemId id) const { return Find(id) != nullptr; }

    // Null when the id is absent.
    const T* Find(ItemId id) const
    {
        const Page* page = PageOf(id);
        const int place = page ? page->places[id % kPageSize] : 0;
        return place ? &page->entries.at(place - 1).value : nullptr;
    }
    T* Find(ItemId id)
    {
        Page* page = nullptr;
        if (id >= kDenseIds) {
            const auto found = m_sparse.find(id / kPageSize);
            page = found == m_sparse.end() ? nullptr : &*found;
        } else if (id / kPageSize < ItemId(m_dense.size())) {
            page = &m_dense[id / kPageSize];
        }
        const int place = page ? page->places[id % kPageSize] : 0;
        return place ? &page->entries[place - 1].value : nullptr;
    }

    // Adds a new value when the id is absent.
    T& operator[](ItemId id) { return Insert(id, {}, false); }
    // Sets the value, which is new or replaces the one there.
    T& Insert(ItemId id, T value) { return Insert(id, std::move(value), true); }

    // While many values are added, a page that gets its first value makes room for all it can hold; `Squeeze` gives
    // back what was not used.
    void ReserveWholePages(bool on) { m_wholePages = on; }
    void Squeeze()
    {
        const auto squeeze = [](Page& page) {
            if (page.entries.capacity() > 2 * page.entries.size())
                page.entries.squeeze();
        };
        std::ranges::for_each(m_dense, squeeze);
        std::ranges::for_each(m_sparse, squeeze);
    }

    void Remove(ItemId id)
    {
        if (!Contains(id))
            return;
        Page& page = id < kDenseIds ? m_dense[id / kPageSize] : m_sparse[id / kPageSize];
        const quint8 place = page.places[id % kPageSize];
        page.places[page.entries.last().id % kPageSize] = place;
        page.places[id % kPageSize] = 0;
        if (place < page.entries.size())
            page.entries[place - 1] = std::move(page.entries.last());
        page.entries.removeLast();
        if (page.entries.isEmpty() && id >= kDenseIds)
            m_sparse.remove(id / kPageSize);
        --m_size;
    }

    // Calls `visit(id, value)` for each value, in no particular order.
    template <typename F>
    void ForEach(F visit) const
    {
        const auto visitPage = [&](const Page& page) {
            for (const Entry& entry : page.entries)
                visit(entry.id, entry.value);
        };
        std::ranges::for_each(m_dense, visitPage);
        std::ranges::for_each(m_sparse, visitPage);
    }

private:
    static constexpr ItemId kPageSize = 64;
    // The ids that the trees hand out lie below this, and their pages stand in a list; pages of others are hashed.
    static constexpr ItemId kDenseIds = 0x10000;

    using Entry = IdMapEntry<T>;
    struct Page {
        QList<Entry> entries;
        std::array<quint8, kPageSize> places{};  // in `entries`, counted from 1; 0 for an absent id
    };

    const Page* PageOf(ItemId id) const
    {
        if (id < kDenseIds)
            return id / kPageSize < ItemId(m_dense.size()) ? &m_dense.at(id / kPageSize) : nullptr;
        const auto page = m_sparse.constFind(id / kPageSize);
        return page == m_sparse.cend() ? nullptr : &*page;
    }

    T& Insert(ItemId id, T&& value, bool replace)
    {
        if (id < kDenseIds && id / kPageSize >= ItemId(m_dense.size()))
            m_dense.resize(id / kPageSize + 1);
        Page& page = id < kDenseIds ? m_dense[id / kPageSize] : m_sparse[id / kPageSize];
        quint8& place = page.places[id % kPageSize];
        if (!place) {
            if (m_wholePages && page.entries.isEmpty())
                page.entries.reserve(kPageSize);
            page.entries.append({id, std::move(value)});
            place = quint8(page.entries.size());
            ++m_size;
        } else if (replace) {
            page.entries[place - 1].value = std::move(value);
        }
        return page.entries[place - 1].value;
    }

    QList<Page> m_dense;  // by id / kPageSize
    QHash<ItemId, Page> m_sparse;
    int m_size = 0;
    bool m_wholePages = false;
};
