// Lets the user drag a tab, to another place on the strip or as a link, and takes what is dropped on the tabs.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class CBrowserTabCtrl;
class CColorTabCtrl;
class CQuilHtmlView;
class QDropEvent;
class QMimeData;
class QMouseEvent;
class TabOpener;

// A dragged tab: its index as decimal text.
inline const QString kTabFormat = QStringLiteral("QuillmereTabItem");

// Accepts a drag of bookmark items or of another program's links, and answers whether it is one. Always as a copy:
// after a move, the source would delete its items.
bool AcceptLinkDrag(QDropEvent& event);
// Opens the links of another program in new tabs, until the tab limit refuses one.
void OpenOutsideLinks(const QMimeData& data, TabOpener& opener);

class TabDrag : public QObject {
public:
    // Belongs to the tab bar from now on.
    explicit TabDrag(CBrowserTabCtrl& tabs);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void OnMouseMove(const QMouseEvent& event);
    void Drag(int index);
    int OnDragOver(QDropEvent& event) const;
    void OnDrop(const QMimeData& data, int target);

    CBrowserTabCtrl& m_tabs;
    CColorTabCtrl& m_strip;
    QPointer<CQuilHtmlView> m_held;  // from the press on its tab to the end of the drag
    QPoint m_pressPosition;
};
