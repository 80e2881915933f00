#include "platform/data/firebird/FirebirdStatus.h"

#include "platform/base/AnsiCodec.h"
#include "platform/data/firebird/IBError.h"

#include <QStringDecoder>
#include <QStringList>

namespace {

// Message arguments (object names, the text near a syntax error) come in the connection's
// character set or in UTF-8 metadata; the fixed texts are ASCII.
QString ServerText(const char *text)
{
    const QByteArray bytes(text);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(bytes);
    return utf8.hasError() ? AnsiToString(bytes) : decoded;
}

} // namespace

QString FirebirdStatus::Text() const
{
    QStringList lines;
    const ISC_STATUS *position = vector.data();
    char line[1024];
    while (fb_interpret(line, sizeof line, &position) > 0)
        lines << ServerText(line);
    return lines.join(QLatin1Char('\n'));
}

void FirebirdStatus::Check(const QString &context) const
{
    if (!Failed())
        return;
    throw EIBError(context + QLatin1Char('\n') + Text(), isc_sqlcode(vector.data()), long(vector[1]));
}
