#include "library/toolbars/macros/ScriptErrorText.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

// The file and line an error was thrown at: its own, or for an error that a native member
// raised, the innermost frame of its stack ("function@file:line") that names a file.
bool ThrownAt(const QJSValue &error, QString &file, int &line)
{
    file = error.property(QStringLiteral("fileName")).toString();
    line = error.property(QStringLiteral("lineNumber")).toInt();
    if (!error.property(QStringLiteral("fileName")).isUndefined() && !file.isEmpty())
        return true;
    static const QRegularExpression frame(QStringLiteral("^[^@]*@(.+):(\\d+)$"));
    for (const QString &entry : error.property(QStringLiteral("stack")).toString().split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = frame.match(entry);
        if (match.hasMatch()) {
            file = match.captured(1);
            line = match.captured(2).toInt();
            return true;
        }
    }
    return false;
}

} // namespace

QString ScriptErrorText(const QJSValue &Error)
{
    QString file;
    int line = 0;
    if (!Error.isError() || !ThrownAt(Error, file, line))
        return Error.toString();
    const QUrl url(file);
    return QStringLiteral("%1:%2: %3").arg(url.isLocalFile() ? url.toLocalFile() : file).arg(line).arg(Error.toString());
}
