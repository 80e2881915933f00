#include "library/toolbars/macros/ScriptErrorText.h"

#include <QUrl>

QString ScriptErrorText(const QJSValue &Error)
{
    const QJSValue file = Error.property(QStringLiteral("fileName"));
    if (!Error.isError() || file.isUndefined() || file.toString().isEmpty())
        return Error.toString();
    const QUrl url(file.toString());
    const QString name = url.isLocalFile() ? url.toLocalFile() : file.toString();
    return QStringLiteral("%1:%2: %3").arg(name).arg(Error.property(QStringLiteral("lineNumber")).toInt()).arg(Error.toString());
}
