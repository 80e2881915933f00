/*
 * Splits a connection string into caption/value rows for display and writes one edited row back
 * into the text. Both directions take their spans from the same parser, so a row's position is the
 * index to hand back when replacing it. Password values leave here only as the mask, and that mask
 * coming back means the value was not edited.
 */
#include "library/data/backends/ado/ConnectionStringParts.h"

#include "platform/data/ado/ConnectionString.h"
#include "platform/data/fields/Field.h"

namespace {

bool IsSecretCaption(const QString &caption)
{
    const QString key = caption.trimmed();
    return key.compare(QStringLiteral("Password"), Qt::CaseInsensitive) == 0 ||
           key.compare(QStringLiteral("Pwd"), Qt::CaseInsensitive) == 0;
}

TConnectionStringPart SplitPart(const QString &part)
{
    // Only the first "=" divides the part, so "Mode=a=b" gives caption "Mode" and value "a=b".
    const qsizetype equals = part.indexOf(QLatin1Char('='));
    TConnectionStringPart row;
    row.Caption = equals < 0 ? part : part.left(equals);
    row.Value = equals < 0 ? QString() : part.mid(equals + 1);
    row.Secret = equals >= 0 && IsSecretCaption(row.Caption);
    return row;
}

std::vector<ConnectionString::Span> PartSpans(const QString &text)
{
    try {
        return ConnectionString::Parse(text).Parts();
    } catch (const EDatabaseError &) {
        // One span over the whole text keeps unparsable input visible as a single row;
        // ReplaceConnectionStringPart lets the parser's exception through instead.
        return {{0, text.size()}};
    }
}

} // namespace

QString PasswordMask()
{
    return QStringLiteral("********");
}

std::vector<TConnectionStringPart> ConnectionStringPartRows(const QString &text)
{
    std::vector<TConnectionStringPart> rows;
    if (text.trimmed().isEmpty())
        return rows;
    for (const ConnectionString::Span &span : PartSpans(text)) {
        TConnectionStringPart row = SplitPart(text.mid(span.Start, span.Length));
        if (row.Secret)
            row.Value = PasswordMask();
        rows.push_back(row);
    }
    return rows;
}

QString ReplaceConnectionStringPart(const QString &text, int index, const QString &caption, const QString &value)
{
    const std::vector<ConnectionString::Span> spans = ConnectionString::Parse(text).Parts();
    if (index < 0 || index >= int(spans.size()))
        throw EDatabaseError(QStringLiteral("В строке подключения нет части %1").arg(index));
    const ConnectionString::Span span = spans[index];
    // Writing the mask into the text would overwrite the real password.
    if (IsSecretCaption(caption) && value == PasswordMask())
        return text;
    QString result = text;
    result.replace(span.Start, span.Length, caption + QLatin1Char('=') + value);
    return result;
}
