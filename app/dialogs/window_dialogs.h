// The dialogs that the document asks for.
#pragma once

#include "store/document_peers.h"

class CBrowserBridge;
class CMainFrame;
class CQuilDoc;

// Made once the frame is there, which these dialogs stand over; all three outlive it.
class WindowDialogs : public DocumentDialogs {
public:
    WindowDialogs(const CBrowserBridge& browsers, CQuilDoc& document, CMainFrame& frame)
        : m_browsers(browsers), m_document(document), m_frame(frame)
    {
    }

    std::optional<QString> AskSavePath(const QString& proposal) override;
    std::optional<QString> AskFolder(const QString& caption, const QString& start) override;
    std::optional<ExportChoice> AskExport() override;
    bool RunUrlList() override;
    void RunOptions() override;

private:
    const CBrowserBridge& m_browsers;
    CQuilDoc& m_document;
    CMainFrame& m_frame;
};
