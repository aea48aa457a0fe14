// A dialog of several pages with OK, Cancel and Apply. A page is built when it is first opened, so pages that the
// user never saw write nothing.
#pragma once

#include <QDialog>

#include <functional>
#include <vector>

class NumberEdit;
class QAbstractButton;
class QComboBox;
class QDialogButtonBox;
class QGridLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

// A page fills its controls in its constructor and writes them back in OnApply.
class PropertyPage : public QWidget {
    Q_OBJECT

public:
    // Called on OK and on Apply, once every number edit of the page holds an acceptable number.
    virtual void OnApply() = 0;

    // Enables the sheet's Apply button.
    void SetModified();
    bool IsModified() const { return m_modified; }

signals:
    void Modified();

protected:
    // From now on, a change in the control marks the page as modified.
    void Watch(QAbstractButton* button);
    void Watch(QComboBox* box);
    void Watch(QLineEdit* edit);

private:
    bool m_modified = false;
};

class PropertySheet : public QDialog {
    Q_OBJECT

public:
    enum class Navigation {
        Tabs,
        SideList,  // for more captions than fit in a row
    };
    using PageFactory = std::function<PropertyPage*()>;

    explicit PropertySheet(const QString& caption, QWidget* parent = nullptr, Navigation navigation = Navigation::Tabs);

    // The sheet owns what the factory makes. The first page is opened at once.
    void AddPage(const QString& caption, PageFactory factory);
    // Room for the largest page, so that the sheet keeps its size as pages are opened. In lines of text.
    void ReservePageSize(int width, int height);

    QStringList PageCaptions() const;
    int ActiveIndex() const { return m_active; }
    PropertyPage* ActivePage() const { return m_pages.at(m_active).page; }
    // The open page stays when it holds a number that is refused.
    void SetActivePage(int index);

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Slot {
        PageFactory factory;
        PropertyPage* page = nullptr;
    };

    void AddPageKeys();
    void ShowSelection(int index);
    void BuildPage(int index);
    NumberEdit* RefusedEdit() const;
    bool Apply();

    std::vector<Slot> m_pages;
    int m_active = 0;
    QTabWidget* m_tabs;
    QGridLayout* m_pageArea;
    QListWidget* m_sideList = nullptr;
    QDialogButtonBox* m_buttons;
    QPushButton* m_apply;
};
