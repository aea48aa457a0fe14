// Plays the user in front of an item tree or list that is shown.
#pragma once

#include "panel/views/item_rows_model.h"
#include "panel/views/item_view.h"
#include "panel/views/tree_control.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QTest>

class ItemViewDriver {
public:
    explicit ItemViewDriver(ItemView& view) : m_view(view) {}

    QAbstractItemView& Control() const { return *m_view.GetControl(); }
    QWidget* Viewport() const { return Control().viewport(); }

    // The titles of the rows, such as "root .folder ..link": a dot for each level.
    QString Rows() const
    {
        QStringList titles;
        for (int row = 0; row < Model().rowCount(); ++row) {
            const QModelIndex index = Model().index(row, kTitleColumn);
            titles << QString(Model().DepthAt(index), '.') + index.data().toString();
        }
        return titles.join(' ');
    }

    // The titles of the rows that the control highlights.
    QString Highlighted() const
    {
        QStringList titles;
        for (int row = 0; row < Model().rowCount(); ++row) {
            if (const QModelIndex index = Model().index(row, kTitleColumn);
                Control().selectionModel()->isSelected(index))
                titles << index.data().toString();
        }
        return titles.join(' ');
    }

    // The first row with the title. Ends the test program when there is none.
    QModelIndex Row(const QString& title) const
    {
        const QModelIndexList found = Model().match(Model().index(0, 0), Qt::DisplayRole, title, 1, Qt::MatchExactly);
        if (found.isEmpty())
            qFatal("No row \"%s\" in: %s", qUtf8Printable(title), qUtf8Printable(Rows()));
        return found.first();
    }

    // A point on the label, `percent` of the way down the row.
    QPoint PointOn(const QString& title, int percent = 50) const
    {
        const QModelIndex row = Row(title);
        Control().scrollTo(row);
        const QRect label = Tree() ? Tree()->LabelRect(row) : Control().visualRect(row);
        return {label.center().x(), label.top() + label.height() * percent / 100};
    }

    // A point where there is no row.
    QPoint EmptyPoint() const { return Viewport()->rect().bottomLeft() + QPoint(20, -20); }

    void Click(const QString& title, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = {}) const
    {
        QTest::mouseClick(Viewport(), button, keys, PointOn(title));
    }

    void DoubleClick(const QString& title) const
    {
        Click(title);
        QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, PointOn(title));
    }

    void ClickExpandButton(const QString& title) const
    {
        QTest::mouseClick(Viewport(), Qt::LeftButton, {}, Tree()->ButtonRect(Row(title)).center());
    }

    // In a list.
    void Select(const QStringList& titles) const
    {
        Control().clearSelection();
        for (const QString& title : titles)
            Click(title, Qt::LeftButton, Qt::ControlModifier);
    }

    void RightClick(QPoint point) const
    {
        QTest::mouseClick(Viewport(), Qt::RightButton, {}, point);
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, Viewport()->mapToGlobal(point));
        QApplication::sendEvent(Viewport(), &event);
    }
    void RightClick(const QString& title) const { RightClick(PointOn(title)); }

    void Press(Qt::Key key, Qt::KeyboardModifiers keys = {}) const { QTest::keyClick(&Control(), key, keys); }

private:
    const ItemRowsModel& Model() const { return *static_cast<ItemRowsModel*>(Control().model()); }
    const TreeControl* Tree() const { return qobject_cast<TreeControl*>(&Control()); }

    ItemView& m_view;
};
