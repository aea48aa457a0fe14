#include "panel/extraction/checked_link_model.h"

#include "res/string_table.h"

void CheckedLinkModel::SetLinks(QList<PageLink> links)
{
    beginResetModel();
    m_links = std::move(links);
    m_checked.fill(true, m_links.size());
    endResetModel();
}

QList<PageLink> CheckedLinkModel::CheckedLinks() const
{
    QList<PageLink> links;
    for (qsizetype row = 0; row < m_links.size(); ++row) {
        if (m_checked[row])
            links << m_links[row];
    }
    return links;
}

QVariant CheckedLinkModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return Text(section == TitleColumn ? StringId::TitleColumn : StringId::UrlColumn);
}

Qt::ItemFlags CheckedLinkModel::flags(const QModelIndex& index) const
{
    return QAbstractTableModel::flags(index).setFlag(Qt::ItemIsUserCheckable, index.column() == TitleColumn);
}

QVariant CheckedLinkModel::data(const QModelIndex& index, int role) const
{
    const PageLink& link = m_links[index.row()];
    // A link's text may run over several lines.
    if (role == Qt::DisplayRole)
        return index.column() == TitleColumn ? link.title.simplified() : link.url;
    if (role == Qt::CheckStateRole && index.column() == TitleColumn)
        return m_checked[index.row()] ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool CheckedLinkModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole)
        return false;
    m_checked[index.row()] = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {role});
    return true;
}
