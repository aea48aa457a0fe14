#include "store/link_item.h"

#include "res/string_table.h"
#include "store/archive.h"

#include <algorithm>
#include <ctime>

namespace {

constexpr qint64 kVisitLifetime = 60 * kSecondsPerDay;

}  // namespace

const SpareFields::Values& SpareFields::Get() const
{
    static const Values kNone;
    return m_values ? m_values->values : kNone;
}

void SpareFields::Set(Values&& values)
{
    // Every record that is read comes here, so this asks no more than it must.
    const auto zero = [](auto number) { return number == 0; };
    const auto empty = [](const StoredText& text) { return text.IsEmpty(); };
    if (std::ranges::all_of(values.numbers, zero) && std::ranges::all_of(values.times, zero) &&
        std::ranges::all_of(values.texts, empty)) {
        m_values.reset();
        return;
    }
    auto* shared = new Shared;
    shared->values = std::move(values);
    m_values.reset(shared);
}

ItemTime CurrentItemTime()
{
    // Every record made or read asks for it, and this is the cheapest clock.
    return ItemTime(std::time(nullptr));
}

LinkItem::LinkItem() : LinkItem(ItemType::Root, Text(StringId::NewItemTitle)) {}

LinkItem::LinkItem(ItemType type, StoredText title, StoredText url)
    : m_url(std::move(url)), m_created(CurrentItemTime()), m_updated(m_created), m_type(type), m_title(std::move(title))
{
}

void LinkItem::PruneVisits()
{
    if (m_visits.isEmpty())
        return;
    const qint64 limit = CurrentItemTime() - kVisitLifetime;
    m_visits.removeIf([limit](ItemTime visit) { return visit <= limit; });
}

void LinkItem::Copy(const LinkItem& source)
{
    const quint32 leadNumber = m_leadNumber;
    *this = source;
    m_leadNumber = leadNumber;
}

void LinkItem::Serialize(ArchiveWriter& archive) const
{
    const SpareFields::Values& spares = m_spares.Get();
    archive.WriteNumber(m_leadNumber);
    archive.WriteText(m_title);
    archive.WriteText(m_url);
    archive.WriteText(m_comment);
    archive.WriteNumber(quint32(m_type));
    archive.WriteNumber(m_rank);
    archive.WriteNumber(m_flags.toInt());
    archive.WriteText(spares.texts[0]);
    archive.WriteNumber(m_created);
    archive.WriteNumber(m_updated);
    archive.WriteNumber(spares.times[0]);
    archive.WriteCount(quint32(m_visits.size()));
    for (const ItemTime visit : m_visits)
        archive.WriteNumber(visit);

    archive.WriteNumber(m_icon);
    archive.WriteText(spares.texts[1]);
    archive.WriteText(spares.texts[2]);
    archive.WriteNumber(spares.numbers[0]);
    archive.WriteNumber(spares.numbers[1]);
    archive.WriteNumber(spares.times[1]);
    archive.WriteNumber(spares.numbers[2]);
}

void LinkItem::Serialize(ArchiveReader& archive)
{
    SpareFields::Values spares;
    const quint32 leadNumber = archive.ReadNumber();
    m_title = archive.ReadText();
    m_url = archive.ReadText();
    m_comment = archive.ReadText();
    m_type = ItemType(archive.ReadNumber());
    m_rank = archive.ReadNumber();
    m_flags = ItemFlags::fromInt(archive.ReadNumber()).setFlag(ItemFlag::Expanded, false);
    spares.texts[0] = archive.ReadText();
    m_created = archive.ReadNumber();
    m_updated = archive.ReadNumber();
    spares.times[0] = archive.ReadNumber();
    // Hardly a record has visits, and an empty list that is written to gets room all the same.
    if (const quint32 visits = archive.ReadCount(sizeof(ItemTime)); visits || !m_visits.isEmpty()) {
        m_visits.resize(visits);
        for (ItemTime& visit : m_visits)
            visit = archive.ReadNumber();
        PruneVisits();
    }
    if (archive.Layout() == ArchiveLayout::Older) {
        m_leadNumber = 0;
        m_icon = 0;
        m_spares.Set(std::move(spares));
        return;
    }

    m_leadNumber = leadNumber;
    m_icon = archive.ReadNumber();
    spares.texts[1] = archive.ReadText();
    spares.texts[2] = archive.ReadText();
    spares.numbers[0] = archive.ReadNumber();
    spares.numbers[1] = archive.ReadNumber();
    spares.times[1] = archive.ReadNumber();
    spares.numbers[2] = archive.ReadNumber();
    m_spares.Set(std::move(spares));
}

void LinkTreeItem::Serialize(ArchiveWriter& archive) const
{
    LinkItem::Serialize(archive);
    for (const ItemId id : {m_child, m_parent, m_next, m_prev})
        archive.WriteNumber(id);
}

void LinkTreeItem::Serialize(ArchiveReader& archive)
{
    LinkItem::Serialize(archive);
    for (ItemId* id : {&m_child, &m_parent, &m_next, &m_prev})
        *id = archive.ReadNumber();
}
