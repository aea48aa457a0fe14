/*
 * Keeps bookmark items on the clipboard that Qt provides.
 */
#include "panel/system_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

void SystemClipboard::SetData(std::unique_ptr<QMimeData> data)
{
    // setMimeData() takes ownership of the data, hence the release.
    QGuiApplication::clipboard()->setMimeData(data.release());
}

const QMimeData* SystemClipboard::GetData() const
{
    return QGuiApplication::clipboard()->mimeData();
}
