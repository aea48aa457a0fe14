// Links as rows of title and address, each with a check box.
#pragma once

#include "store/link_item.h"

#include <QAbstractTableModel>

class CheckedLinkModel : public QAbstractTableModel {
public:
    enum Column { TitleColumn, UrlColumn, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    // Every row starts checked.
    void SetLinks(QList<PageLink> links);
    QList<PageLink> CheckedLinks() const;

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(m_links.size()); }
    int columnCount(const QModelIndex&) const override { return ColumnCount; }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    QList<PageLink> m_links;
    QList<bool> m_checked;
};
