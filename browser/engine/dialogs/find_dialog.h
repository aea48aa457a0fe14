// The modeless dialog that searches a page, through the engine's own search.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWebEnginePage;

class FindDialog : public QDialog {
    Q_OBJECT

public:
    // Brings up the tab's one dialog, with the page's selection as the text.
    static void Open(QWidget& tab, QWebEnginePage& page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FindDialog(QWidget& tab, QWebEnginePage& page);

    void FindNext();

    QWebEnginePage& m_page;
    QLineEdit* m_text;
    QCheckBox* m_matchCase;
    QRadioButton* m_upwards;
    QLabel* m_result;
};
