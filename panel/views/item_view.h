// What the item trees and the item lists have in common: the editing commands, the context menus and the way they
// report to the main window. A view makes its controls when it is first shown.
#pragma once

#include "base/command_map.h"
#include "store/link_item.h"

#include <QModelIndex>
#include <QWidget>

#include <span>
#include <vector>

class CItemImageList;
class CQuilDoc;
class ItemRowsModel;
class LinkTreeEx;
class QAbstractItemView;
enum class RowLayout;

class ItemView : public QWidget {
    Q_OBJECT

public:
    const CommandMap& Commands() const { return m_commands; }
    LinkTreeEx& GetStore() const { return m_store; }

    // The selected items from the top. A list's row that leads up counts as kNoItem.
    virtual std::vector<ItemId> GetSelection() const = 0;
    // The folder that new items go into.
    virtual ItemId GetCurrentFolder() const = 0;

    // The control that shows the rows. Null until the view has been shown.
    virtual QAbstractItemView* GetControl() const = 0;
    // The row of an item in that control, or an invalid index.
    QModelIndex IndexOf(ItemId id) const;

signals:
    // The view has received the keyboard focus.
    void Activated();
    // The address under the pointer, or an empty text.
    void StatusText(const QString& text);
    void CommandStatesChanged();
    // An entry of the context menu is pointed at, or, with Command::None, no longer is.
    void CommandHovered(Command command);

protected:
    ItemView(CQuilDoc& document, LinkTreeEx& store, const CItemImageList& icons, RowLayout layout, QWidget* parent);

    CQuilDoc& Document() const { return m_document; }
    CommandMap& OwnCommands() { return m_commands; }
    ItemRowsModel& Rows() const { return *m_rows; }

    // What goes before the source tag of copied items.
    virtual ItemId SourceOf(const std::vector<ItemId>& ids) const = 0;
    virtual void CreateControl() = 0;
    // Brings the control up to date. Only called while the view is shown.
    virtual void Refresh() = 0;
    // `position` is in the viewport.
    virtual void OnMiddleClick(QPoint position) = 0;
    virtual void OnContextMenu(const QContextMenuEvent& event) = 0;

    // Puts a control into the view, and gives it the rows and all that controls have in common.
    void AddControl(QAbstractItemView* control);
    // Shows the menu for a type of item. Its entries ignore the states of the commands: only `greyed` are.
    void TrackItemMenu(ItemType type, const QContextMenuEvent& event, std::span<const Command> greyed = {});
    void StartDrag(const std::vector<ItemId>& ids);

    // Has the other views, the bars and the favorites menu follow a change, and marks it as one to be saved.
    void CommitChange();
    // False when the tabs are full.
    bool OpenAndRecord(ItemId id, bool newTab);

    void OpenSelectionInNewTabs();
    void CutSelection();
    void ToggleLinkGroup();
    bool ConfirmDelete() const;
    // Stops at the first item that may not be deleted. True when any was.
    bool DeleteItems(const std::vector<ItemId>& ids);
    bool HasSelection() const { return !GetSelection().empty(); }
    bool IsOneLinkSelected() const;

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddCommands();
    void MoveSelection(bool up);
    void AddItem(ItemType kind);
    void EditSelection();
    void AddSelectionToStartup();
    ItemId SelectedItemOrFolder() const;
    void RefreshIfShown();
    bool OnViewportEvent(QEvent& event);

    CQuilDoc& m_document;
    LinkTreeEx& m_store;
    ItemRowsModel* m_rows;
    CommandMap m_commands;
};
