// A list of a toolbar's buttons in the customize dialog, with rows as tall as the toolbar's images need.
#pragma once

#include "kit/tool_bar_ex.h"

#include <QListWidget>

class ButtonList : public QListWidget {
    Q_OBJECT

public:
    enum class Kind {
        Available,
        OnBar,  // has a last row that stands for the end of the bar
    };

    ButtonList(const CToolBarEx& toolBar, Kind kind);

    // Command::None is a separator. Selects the row, or the last one when there are not so many.
    void SetButtons(const std::vector<Command>& buttons, int selectedRow);
    std::vector<Command> Buttons() const;

    QSize sizeHint() const override;

signals:
    // The current row of `source`, which may be this list, was dragged to before a row here. Neither list has changed.
    void Dropped(ButtonList* source, int beforeRow);

protected:
    void startDrag(Qt::DropActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    const CToolBarEx& m_toolBar;
    Kind m_kind;
};
