/*
 * Wraps a script file and one call into it in a single function expression.
 */
#include "browser/engine/page_scripts.h"

#include "base/files.h"

#include <QJsonDocument>

QString ScriptCall(const QString& name, const QString& function, const QJsonArray& arguments)
{
    const QString source = QString::fromUtf8(ReadWholeFile(":/scripts/" + name + ".js").value());
    const QString json = QString::fromUtf8(QJsonDocument(arguments).toJson(QJsonDocument::Compact));
    // The line break keeps a closing `//` comment from swallowing the call.
    return "(() => {" + source + "\nreturn " + function + "(..." + json + ");})()";
}
