// A label that is a link: underlined, blue, red while pressed and purple once visited, and only as large as its text.
// The text is the address, unless another is given.
#pragma once

#include <QLabel>

class CHyperLink : public QLabel {
    Q_OBJECT

public:
    explicit CHyperLink(const QString& url, QWidget* parent = nullptr) : CHyperLink(url, url, parent) {}
    CHyperLink(const QString& url, const QString& text, QWidget* parent = nullptr);

    const QString& Url() const { return m_url; }

protected:
    // What a click does.
    virtual void OpenLink(const QString& url) = 0;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    enum class Press { None, Held, Cancelled };

    void SetPress(Press press);
    void Visit();

    QString m_url;
    Press m_press = Press::None;
    QPoint m_pressedAt;
    bool m_visited = false;
};
