// The options that belong to the engine: the home page, and deleting cookies and the cache.
#pragma once

#include <QDialog>

class CHtmlOccManager;

class InternetOptionsDialog : public QDialog {
public:
    InternetOptionsDialog(CHtmlOccManager& manager, const QString& currentAddress, QWidget* parent);
};
