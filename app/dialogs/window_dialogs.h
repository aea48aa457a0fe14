// The dialogs that the document asks for.
#pragma once

#include "store/document_peers.h"

class CBrowserBridge;
class CMainFrame;
class CQuilDoc;

class WindowDialogs : public DocumentDialogs {
public:
    explicit WindowDialogs(const CBrowserBridge& browsers) : m_browsers(browsers) {}

    // The document and the frame are made after this object. No dialog is asked for before they are attached.
    void Attach(CQuilDoc& document, CMainFrame& frame);

    std::optional<QString> AskSavePath(const QString& proposal) override;
    std::optional<QString> AskFolder(const QString& caption, const QString& start) override;
    std::optional<ExportChoice> AskExport() override;
    bool RunUrlList() override;
    void RunOptions() override;

private:
    const CBrowserBridge& m_browsers;
    CQuilDoc* m_document = nullptr;
    CMainFrame* m_frame = nullptr;
};
