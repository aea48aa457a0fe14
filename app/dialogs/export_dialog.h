// Asks which part of the favorites is to be exported as Internet shortcuts.
#pragma once

#include "store/document_peers.h"

#include <QDialog>

class QAbstractButton;

class CExportDlg : public QDialog {
public:
    explicit CExportDlg(QWidget* parent);

    ExportChoice Choice() const;

private:
    QAbstractButton* m_currentFolderOnly;
    QAbstractButton* m_leaveOutTopFolder;
};
