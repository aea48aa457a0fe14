// The top of the side panel: the name of what it shows, and the button that closes it.
#pragma once

#include <QWidget>

class QLabel;

class CLeftCaptionView : public QWidget {
    Q_OBJECT

public:
    explicit CLeftCaptionView(QWidget* parent = nullptr);

    void SetCaption(const QString& text);

signals:
    void CloseClicked();
    void WheelTurned(QWheelEvent* event);

protected:
    void wheelEvent(QWheelEvent* event) override { emit WheelTurned(event); }

private:
    QLabel* m_text;
};
