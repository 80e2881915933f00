/*
 * Decides whether a SELECT reads a single table in a simple enough way, and if so gives that
 * table's name. Words first cuts the statement into tokens, and PlainSelectSource then walks them
 * with one index: SELECT, column list, FROM, table, then an optional WHERE or ORDER. It is a
 * filter and not a full parser, so a shape it does not expect gives nullopt.
 */
#include "platform/data/writeback/SelectSource.h"

#include <QStringList>
#include <vector>

namespace {

// A quoted name holds two forms in text, as written and without quotes, joined by the character
// \x01. A string literal has empty text and both flags false, so it matches neither a keyword nor
// a symbol.
struct Word
{
    QString text;
    bool quotedName = false;
    bool name = false;
};

// Splits the statement into names, quoted names, texts and single symbols; comments go.
std::optional<std::vector<Word>> Words(const QString &text)
{
    const QStringView sql(text);
    std::vector<Word> words;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (sql.mid(i, 2) == u"--") {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            // The line break itself is left for the white-space branch.
            i = end < 0 ? sql.size() : end;
        } else if (sql.mid(i, 2) == u"/*") {
            const qsizetype end = sql.indexOf(u"*/", i + 2);
            // An unclosed comment, like an unclosed quote below, rejects the whole statement.
            if (end < 0)
                return std::nullopt;
            i = end + 2;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('[') || c == QLatin1Char('`')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            qsizetype end = i + 1;
            QString inner;
            for (;; ++end) {
                if (end >= sql.size())
                    return std::nullopt;
                if (sql[end] == close) {
                    // A doubled closing quote stands for one character of the name: "a""b" gives
                    // a"b, and the scan goes on.
                    if (end + 1 < sql.size() && sql[end + 1] == close) {
                        inner += close;
                        ++end;
                        continue;
                    }
                    break;
                }
                inner += sql[end];
            }
            Word word;
            word.quotedName = c != QLatin1Char('\'');
            word.name = word.quotedName;
            if (word.quotedName)
                word.text = sql.mid(i, end + 1 - i).toString() + QLatin1Char('\x01') + inner;
            words.push_back(word);
            i = end + 1;
        } else if (c.isLetterOrNumber() || c == QLatin1Char('_')) {
            qsizetype end = i;
            // "$" is accepted after the first character, so RDB$DATABASE stays one word.
            while (end < sql.size() && (sql[end].isLetterOrNumber() || sql[end] == QLatin1Char('_') || sql[end] == QLatin1Char('$')))
                ++end;
            words.push_back({sql.mid(i, end - i).toString(), false, true});
            i = end;
        } else {
            words.push_back({QString(c), false, false});
            ++i;
        }
    }
    return words;
}

// Quoted names never count as keywords, so a column written "Order" does not end the column list.
bool Is(const Word &word, const char *keyword)
{
    return word.name && !word.quotedName && word.text.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

// Stops a keyword from passing as a column or table name. In SELECT DISTINCT NAME FROM ROADS,
// DISTINCT stands where the first column should be, and the query is refused.
bool IsReserved(const Word &word)
{
    for (const char *keyword : {"SELECT", "FROM", "WHERE", "ORDER", "GROUP", "HAVING", "UNION", "JOIN", "DISTINCT",
                                "INNER", "LEFT", "RIGHT", "FULL", "CROSS", "LIMIT", "AS", "ON", "INTO", "FIRST", "TOP"})
        if (Is(word, keyword))
            return true;
    return false;
}

} // namespace

std::optional<TSelectSource> PlainSelectSource(const QString &sql)
{
    const std::optional<std::vector<Word>> parsed = Words(sql);
    if (!parsed)
        return std::nullopt;
    std::vector<Word> words = *parsed;
    while (!words.empty() && words.back().text == QLatin1String(";"))
        words.pop_back();
    size_t i = 0;
    // SELECT, a column, FROM and a table make four words at least; the size test comes first, so
    // the indexing here and just below stays in range.
    if (words.size() < 4 || !Is(words[i++], "SELECT"))
        return std::nullopt;
    // The column list: "*" or plain names separated by commas.
    if (words[i].text == QLatin1String("*") && !words[i].name) {
        ++i;
    } else {
        // Each turn takes one name and goes on only after a comma. For ID, NAME FROM it takes both
        // names and stops at FROM; for R.ID or COUNT(ID) it stops at the "." or "(", and the FROM
        // test below fails.
        for (;;) {
            if (i >= words.size() || !words[i].name || IsReserved(words[i]))
                return std::nullopt;
            ++i;
            if (i < words.size() && words[i].text == QLatin1String(",") && !words[i].name) {
                ++i;
                continue;
            }
            break;
        }
    }
    if (i >= words.size() || !Is(words[i++], "FROM"))
        return std::nullopt;
    if (i >= words.size() || !words[i].name || IsReserved(words[i]))
        return std::nullopt;
    const Word table = words[i++];
    // Refuses whatever else may follow the table, such as an alias, a comma, a schema dot or
    // LIMIT.
    if (i < words.size() && !Is(words[i], "WHERE") && !Is(words[i], "ORDER"))
        return std::nullopt;
    // Scans the whole tail, so a sub-query inside WHERE is refused too. The same words inside a
    // string literal or a quoted name do no harm, since Is matches neither.
    for (size_t j = i; j < words.size(); ++j)
        if (Is(words[j], "SELECT") || Is(words[j], "UNION") || Is(words[j], "GROUP") || Is(words[j], "JOIN"))
            return std::nullopt;
    TSelectSource source;
    if (table.quotedName) {
        // The text "My Roads" in quotes, \x01, My Roads is split here: the left part becomes
        // Written, the right part Name.
        const qsizetype split = table.text.indexOf(QLatin1Char('\x01'));
        source.Written = table.text.left(split);
        source.Name = table.text.mid(split + 1);
        source.Quoted = true;
    } else {
        source.Written = table.text;
        source.Name = table.text;
    }
    return source;
}
