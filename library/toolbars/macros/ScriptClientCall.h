#pragma once

#include <QJSValue>
#include <QString>

// Calls a method of a script's client object (a mode's callbacks, an event sink) with `this`
// the object. False when the object has no such method. An error the method throws raises
// EOleSysError with its text, file and line, and leaves the engine without a pending error.
bool CallClientMethod(const QJSValue &Client, const QString &Method, const QJSValueList &Arguments);
