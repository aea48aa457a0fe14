#include "browser/engine/page_scripts.h"

#include "base/files.h"

#include <QJsonDocument>

QString ScriptSource(const QString& name)
{
    return QString::fromUtf8(ReadWholeFile(":/scripts/" + name + ".js").value());
}

QString PageOperation(const QString& function, const QJsonArray& arguments)
{
    static const QString kOperations = ScriptSource("page_operations");
    const QString json = QString::fromUtf8(QJsonDocument(arguments).toJson(QJsonDocument::Compact));
    return "(() => {" + kOperations + "\nreturn " + function + "(..." + json + ");})()";
}
