// Lets the user pick a template and write the favorites, or the current folder, as a web page.
#pragma once

#include <QDialog>

class CQuilDoc;
class QListWidget;
class QRadioButton;

class CHtmlOutputDlg : public QDialog {
public:
    // The templates lie in the folder "Template" below `programDirectory`.
    CHtmlOutputDlg(CQuilDoc& document, const QString& programDirectory, QWidget* parent = nullptr);

    // Asks for the output file, writes it and reports the outcome.
    void accept() override;

private:
    void FillTemplateList(const QString& folder);

    CQuilDoc& m_document;
    QStringList m_templatePaths;  // in the order of the list
    QListWidget* m_templateList;
    QRadioButton* m_currentFolderOnly;
};
