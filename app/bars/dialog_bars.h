// The address, search and proxy bars: a few controls in a row, on the rebar's background.
#pragma once

#include "app/bars/folder_box.h"
#include "app/bars/history_box.h"
#include "kit/artwork.h"

class CHtmlFormView;
class CQuilDoc;
class CommandRoute;

class CDialogBarEx : public QWidget {
protected:
    // `naturalWidth` is what the bar asks of its row.
    CDialogBarEx(CQuilDoc& document, CommandRoute& route, int naturalWidth);

    QSize sizeHint() const override { return QWidget::sizeHint().expandedTo({m_naturalWidth, 0}); }

    void AddControl(QWidget* control, int stretch = 0);
    void AddButton(Picture picture, Command command);
    // For a control's signal.
    std::function<void()> Posts(Command command);

    CQuilDoc& Document() const { return m_document; }

private:
    CQuilDoc& m_document;
    CommandRoute& m_route;
    int m_naturalWidth;
};

// Shows the active tab's address, and opens what is typed or chosen.
class AddressBar : public CDialogBarEx {
public:
    AddressBar(CQuilDoc& document, CommandRoute& route, CHtmlFormView& tabHost);

    HistoryBox& Box() const { return *m_box; }
    void Go();

private:
    void SyncAddressBar();

    CHtmlFormView& m_tabHost;
    HistoryBox* m_box;
};

class SearchBar : public CDialogBarEx {
public:
    SearchBar(CQuilDoc& document, CommandRoute& route, CHtmlFormView& tabHost);

    HistoryBox& Box() const { return *m_box; }
    void OnSearch();

private:
    CHtmlFormView& m_tabHost;
    HistoryBox* m_box;
    FolderBox* m_engines;
};

class ProxyBar : public CDialogBarEx {
public:
    ProxyBar(CQuilDoc& document, CommandRoute& route);

    FolderBox& Proxies() const { return *m_proxies; }
    void ApplyChosenProxy();

private:
    FolderBox* m_proxies;
};
