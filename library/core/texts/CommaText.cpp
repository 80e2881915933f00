/*
 * Quotes only the strings that reading could not take back as they stand, since blanks and commas
 * end a plain string and a leading quote opens a quoted one. Reading shares one position among the
 * helpers, each starting where the previous one stopped.
 */
#include "library/core/texts/CommaText.h"

namespace {

const QChar Quote(u'"');
const QChar Comma(u',');

bool IsBlank(QChar c)
{
    return c.unicode() <= u' ';
}

bool NeedsQuotes(const QString &text)
{
    // Without quotes, a list of one empty string would become the empty text, which reads back as
    // an empty list.
    if (text.isEmpty())
        return true;
    for (QChar c : text)
        if (IsBlank(c) || c == Comma || c == Quote)
            return true;
    return false;
}

QString Quoted(QString text)
{
    // Inner quotes are doubled before the outer ones are added, so the outer pair stays single.
    text.replace(Quote, QStringLiteral("\"\""));
    return Quote + text + Quote;
}

// Reads the quoted string that starts at pos; pos ends after its closing quote.
QString ReadQuoted(const QString &text, qsizetype &pos)
{
    QString result;
    // The first step passes the opening quote. Without a closing quote, the string runs to the end
    // of the text.
    for (++pos; pos < text.size(); ++pos) {
        if (text[pos] != Quote) {
            result += text[pos];
            continue;
        }
        if (pos + 1 < text.size() && text[pos + 1] == Quote) {
            result += Quote;
            ++pos;
            continue;
        }
        ++pos;
        break;
    }
    return result;
}

QString ReadPlain(const QString &text, qsizetype &pos)
{
    const qsizetype start = pos;
    // A quote inside a plain string does not stop it: ab"c is read whole.
    while (pos < text.size() && !IsBlank(text[pos]) && text[pos] != Comma)
        ++pos;
    return text.mid(start, pos - start);
}

void SkipBlanks(const QString &text, qsizetype &pos)
{
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
}

} // namespace

QString ListToCommaText(const QStringList &list)
{
    QStringList parts;
    for (const QString &item : list)
        parts.append(NeedsQuotes(item) ? Quoted(item) : item);
    return parts.join(Comma);
}

QStringList CommaTextToList(const QString &text)
{
    QStringList result;
    qsizetype pos = 0;
    SkipBlanks(text, pos);
    while (pos < text.size()) {
        // ReadPlain does not move when it stands on a comma; the comma step below then advances.
        // So "a,,b" gives "a", an empty string and "b".
        result.append(text[pos] == Quote ? ReadQuoted(text, pos) : ReadPlain(text, pos));
        SkipBlanks(text, pos);
        if (pos < text.size() && text[pos] == Comma) {
            ++pos;
            if (pos == text.size())
                result.append(QString()); // a trailing comma ends with an empty string
            SkipBlanks(text, pos);
        }
    }
    return result;
}
