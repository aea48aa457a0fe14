// The scripts in scripts/, which work on a page's document.
#pragma once

#include <QJsonArray>
#include <QString>

// Calls a function of the script file `name`. The arguments travel as JSON, so none of them can become code.
QString ScriptCall(const QString& name, const QString& function, const QJsonArray& arguments);

inline QString PageOperation(const QString& function, const QJsonArray& arguments = {})
{
    return ScriptCall("page_operations", function, arguments);
}
