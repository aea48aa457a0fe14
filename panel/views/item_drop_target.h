// Takes the drags that pass over the control of an item view: shows where they would land, scrolls at the edges and
// carries the drop out.
#pragma once

#include "panel/views/item_drop.h"

#include <QObject>
#include <QPoint>
#include <QTimer>

#include <optional>

class ItemRowsModel;
class ItemView;
class QAbstractItemView;
class QDragMoveEvent;
class QDropEvent;

class ItemDropTarget : public QObject {
    Q_OBJECT

public:
    // Belongs to the control.
    ItemDropTarget(const ItemView& view, const ItemRowsModel& rows, QAbstractItemView* control);

signals:
    // The store was changed.
    void Dropped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnEnter(QDragMoveEvent& event);
    void OnOver(QDragMoveEvent& event);
    void OnDrop(QDropEvent& event);
    void End();

    DropSpot SpotAt(QPoint position) const;
    Qt::DropAction ActionFor(const QDropEvent& event) const;
    void ShowMark(QPoint position);
    void ScrollAtEdge();

    const ItemView& m_view;
    const ItemRowsModel& m_rows;
    QAbstractItemView& m_control;
    QWidget* m_mark;
    std::optional<ItemDrop> m_drop;  // while a drag is over the control
    QPoint m_position;
    QTimer m_scrollTimer;
};
