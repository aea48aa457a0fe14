// The Qt views that draw the rows of item views. They know nothing of what the rows stand for.
#pragma once

#include <QListView>
#include <QStyledItemDelegate>
#include <QTableView>

// Draws each text on one line, and shows one that is cut short as a tooltip.
class ItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant& value, const QLocale& locale) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// Rows of one height. Unlike Qt's tree and list views, a table lays out only the rows that are on screen.
class ItemTable : public QTableView {
    Q_OBJECT

public:
    explicit ItemTable(QWidget* parent = nullptr);

signals:
    void DragRequested();

protected:
    void initViewItemOption(QStyleOptionViewItem* option) const override;
    void startDrag(Qt::DropActions) override { emit DragRequested(); }
};

// Icons with their titles, on a grid.
class ItemIconList : public QListView {
    Q_OBJECT

public:
    explicit ItemIconList(QWidget* parent = nullptr);

    // Titles under the icons, in rows.
    void UseLargeIcons();
    // Titles beside the icons, in rows or in columns.
    void UseSmallIcons(Flow flow);

signals:
    void DragRequested();

protected:
    void startDrag(Qt::DropActions) override { emit DragRequested(); }

private:
    void Arrange(Flow flow, QSize icon, QSize cell);
};
