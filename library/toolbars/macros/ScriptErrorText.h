#pragma once

#include <QJSValue>
#include <QString>

// The text of a script error with the file and line it was thrown at ("file:line: Error:
// text"); the error's text alone when it names no file.
QString ScriptErrorText(const QJSValue &Error);
