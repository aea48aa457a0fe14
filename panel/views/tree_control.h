// Draws the rows of a tree, indented and with their expand buttons, and tells what the user asks of them.
#pragma once

#include "panel/views/item_controls.h"
#include "store/link_item.h"

class ItemRowsModel;

class TreeControl : public ItemTable {
    Q_OBJECT

public:
    enum class Part { Nothing, Button, Label, Blank };

    explicit TreeControl(const ItemRowsModel& rows, QWidget* parent = nullptr);

    // Where a row has its icon and title, and where its expand button, in the viewport.
    QRect LabelRect(const QModelIndex& index) const;
    QRect ButtonRect(const QModelIndex& index) const;
    Part PartAt(QPoint position) const;
    // Scrolls as many of the rows below this one into view as fit with it.
    void ShowBranch(const QModelIndex& index);
    // The item whose label is under the pointer. It is drawn as a link, since a click on it opens it.
    ItemId HotItem() const { return m_hot; }

signals:
    // By the keyboard, or by a click beside the label.
    void SelectRequested(ItemId id);
    void ExpandRequested(ItemId id, bool expand);
    void LabelClicked(ItemId id, Qt::KeyboardModifiers keys);
    void LabelDragged(ItemId id);

protected:
    // A row is chosen when the button comes up, so that a drag leaves the selection, and with it the lists, alone.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    struct Press {
        ItemId id = kNoItem;
        QPoint position;
        Qt::KeyboardModifiers keys;
    };

    bool OnBranchKey(int key);
    QModelIndex ParentRow(const QModelIndex& index) const;
    void TrackHotItem(std::optional<QPoint> pointer);

    const ItemRowsModel& m_rows;
    Press m_press;  // of the left button on a label
    ItemId m_hot = kNoItem;
};
