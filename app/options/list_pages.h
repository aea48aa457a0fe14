// The options pages that edit a list of texts, one entry at a time: the titles and the addresses of pages to close,
// and the addresses to open at start-up.
#pragma once

#include "app/options/options_context.h"
#include "kit/form_page.h"

class QListWidget;
class QListWidgetItem;

// What the three have in common: the list, the edit below it and the buttons beside them.
class TextListPage : public FormPage {
protected:
    // On Apply, `texts` is emptied and each entry is passed to `add`, with the bytes it came with unless it was
    // replaced.
    TextListPage(QList<StoredText>& texts, std::function<void(const StoredText&)> add);

    // Whether the text may become an entry.
    virtual bool Accepts(const QString&) const { return true; }

    QLayout* ListControls(QLayout* moreButtons = new QVBoxLayout);
    // -1 when no entry is selected.
    int SelectedRow() const;
    // Leaves no entry selected.
    std::unique_ptr<QListWidgetItem> TakeEntry(int row);

    void keyPressEvent(QKeyEvent* event) override;

    QListWidget* const m_list;
    QLineEdit* const m_edit;

private:
    void OnAdd();
    void OnReplace();
    void OnDelete();
    void OnDeleteAll();
    void AppendEditText();
};

// A list of patterns, with the switches of its rule.
class PatternListPage : public TextListPage {
protected:
    PatternListPage(CPropertyStore& settings, QList<StoredText>& patterns,
                    void (CPropertyStore::*add)(const StoredText&), FlagLabel<General> enabled, General closeWhenAdded);

private:
    void OnSelChangeList();
};

class CPropertyPageCloseTitle : public PatternListPage {
public:
    explicit CPropertyPageCloseTitle(const OptionsContext& context);
};

class CPropertyPageCloseURL : public PatternListPage {
public:
    explicit CPropertyPageCloseURL(const OptionsContext& context);
};

class CPropertyPageStartupURL : public TextListPage {
public:
    explicit CPropertyPageStartupURL(const OptionsContext& context);

private:
    bool Accepts(const QString& url) const override;
    void MoveSelected(int step);
    void OnCheck();

    QCheckBox* m_restoreTabs;
    QCheckBox* m_useList;
};
