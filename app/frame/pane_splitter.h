// Two panes, either of which can be put away. The first keeps the size that the user gave it, also while it is away or
// the window is too small for it.
#pragma once

#include <QSplitter>

class CPaneSplitterWnd : public QSplitter {
public:
    CPaneSplitterWnd(Qt::Orientation orientation, QWidget* first, QWidget* second, int firstSize);

    int FirstSize() const { return m_firstSize; }
    void ShowPanes(bool first, bool second);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ApplyFirstSize();

    int m_firstSize;
};
