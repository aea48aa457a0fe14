// The scripts in scripts/, which work on a page's document.
#pragma once

#include <QJsonArray>
#include <QString>

// `name` is the file's, without its extension.
QString ScriptSource(const QString& name);

// A script that calls a function of page_operations.js. The arguments travel as JSON, so none can become code.
QString PageOperation(const QString& function, const QJsonArray& arguments = {});
