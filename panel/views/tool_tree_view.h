// The tree of the links that were extracted from pages, with the commands that extract them.
#pragma once

#include "panel/views/item_tree_view.h"

class CQuilHtmlView;
struct Extraction;

class CToolTreeView : public CItemTreeView {
    Q_OBJECT

public:
    // `activePage` gives the browser view of the active tab, or null.
    CToolTreeView(CQuilDoc& document, const CItemImageList& icons, std::function<CQuilHtmlView*()> activePage,
                  QWidget* parent = nullptr);

    const CommandMap& ExtractionCommands() const { return m_extractionCommands; }

signals:
    // This page is to be brought forward.
    void ShowRequested();

private:
    void Extract(const Extraction& what);
    void ExtractDetailed();

    std::function<CQuilHtmlView*()> m_activePage;
    CommandMap m_extractionCommands;
};
