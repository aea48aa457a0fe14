// The engine's widget inside a view. It shows the view the mouse and drags before the page gets them.
#pragma once

#include <QMimeData>
#include <QPointer>
#include <QWebEngineView>

#include <memory>
#include <optional>

class CHtmlViewEx;
class QLabel;

class PageWidget : public QWebEngineView {
public:
    PageWidget(CHtmlViewEx& view, QWebEnginePage& page);
    ~PageWidget() override;

    // Covers the page until the next load, and offers to load it again.
    void ShowNotice(const QString& text);

protected:
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The engine asks for its menu when the right button goes down, but only the release shows whether it is wanted.
    enum class RightClick { None, Held, Wanted, Unwanted };

    bool FilterMouseEvent(const QMouseEvent& event);
    void ShowMenuIfDue();
    class DragWatch;

    // The page's drag, which the engine hands on as it has it.
    void CleanDrags();

    CHtmlViewEx& m_view;
    RightClick m_rightClick = RightClick::None;
    std::optional<QPoint> m_menuPosition;  // set while the engine's request for a menu is open
    QPointer<QLabel> m_notice;
    QPointer<QMimeData> m_cleanedDrag;
    std::unique_ptr<DragWatch> m_dragWatch;
};
