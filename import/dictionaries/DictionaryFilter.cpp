/*
 * Rewrites a filter in one pass from left to right. DictionaryFilterSql cuts the text into quoted
 * parts, words and single characters, and only words go through ColumnSql; the rest is copied.
 * With a column "Code" and a dialect that quotes with brackets, " AND (code = 5)" becomes " AND
 * ([Code] = 5)". FilterAsCondition then fits such a text for use straight after WHERE.
 */
#include "import/dictionaries/DictionaryFilter.h"

#include "platform/data/dialects/SqlDialect.h"

namespace {

bool IsWordStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool IsWordPart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

QChar ClosingQuote(QChar open)
{
    if (open == QLatin1Char('['))
        return QLatin1Char(']');
    return open;
}

bool IsQuote(QChar c)
{
    return c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[') || c == QLatin1Char('`');
}

// The end of the quoted part that begins at start; a doubled closing quote stays inside.
qsizetype QuotedEnd(const QString &text, qsizetype start)
{
    const QChar close = ClosingQuote(text[start]);
    // For 'a''b' the pair in the middle is skipped as one step and the end is 6, just past the
    // last quote. Without a closing quote the part runs to the end of the text.
    qsizetype i = start + 1;
    while (i < text.size()) {
        if (text[i] == close) {
            if (i + 1 < text.size() && text[i + 1] == close) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return i;
}

QString ColumnSql(const QString &word, const QStringList &columns, const SqlDialect &dialect)
{
    for (const QString &column : columns) {
        if (column.compare(word, Qt::CaseInsensitive) == 0)
            return dialect.QuoteName(column);
    }
    return word;
}

} // namespace

QString DictionaryFilterSql(const QString &filter, const QStringList &columns, const SqlDialect &dialect)
{
    QString sql;
    qsizetype i = 0;
    while (i < filter.size()) {
        const QChar c = filter[i];
        qsizetype end = i + 1;
        if (IsQuote(c)) {
            end = QuotedEnd(filter, i);
        } else if (IsWordPart(c)) {
            // A run that begins with a digit is also taken whole, so the letters in "5a" are not
            // looked up as a column.
            while (end < filter.size() && IsWordPart(filter[end]))
                ++end;
        }
        const QString part = filter.mid(i, end - i);
        sql += IsWordStart(c) ? ColumnSql(part, columns, dialect) : part;
        i = end;
    }
    return sql;
}

QString FilterAsCondition(const QString &filter)
{
    QString condition = filter.trimmed();
    if (condition.startsWith(QLatin1String("AND"), Qt::CaseInsensitive))
        condition = condition.mid(3);
    return condition;
}
