/*
 * Splits a connection string into key=value items and records where each part lies in the text.
 * Parse drives an ItemReader from one ";" to the next, and the lookups then search the collected
 * items. Malformed text raises an error during parsing, so a finished object holds only items with
 * a key.
 */
#include "platform/data/ado/ConnectionString.h"

#include "platform/data/fields/Field.h"

#include <algorithm>

namespace {

bool IsQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// Reads connection-string items from a text, one at a time. Messages name items by number
// and keys by name, never by their values: a value may be a password.
class ItemReader
{
public:
    // Only a reference is kept, so the text must outlive the reader.
    explicit ItemReader(const QString &text) : text(text) {}

    // The position can be one past the size, since the reader also steps over a ";" that is not
    // there after the last item; hence ">=".
    bool AtEnd() const { return position >= text.size(); }
    // Where the next item starts; past the last item's ";" after it.
    qsizetype Position() const { return position; }

    // Reads the next item up to its ";" and past it; an empty key means an empty item.
    ConnectionString::Item Next()
    {
        // Empty items are counted too, so in "A=1;;B" the error names item 3.
        ++itemNumber;
        const qsizetype equals = FindInItem(QLatin1Char('='));
        if (equals < 0) {
            const QString rest = text.mid(position, ItemEnd(position) - position);
            position = ItemEnd(position) + 1;
            if (!rest.trimmed().isEmpty())
                RaiseNotKeyValue();
            return {};
        }
        const QString key = text.mid(position, equals - position).trimmed();
        if (key.isEmpty())
            RaiseNotKeyValue();
        position = equals + 1;
        return {key, ReadValue(key)};
    }

private:
    qsizetype ItemEnd(qsizetype from) const
    {
        const qsizetype end = text.indexOf(QLatin1Char(';'), from);
        return end < 0 ? text.size() : end;
    }

    qsizetype FindInItem(QChar c) const
    {
        const qsizetype found = text.indexOf(c, position);
        // An "=" behind the next ";" belongs to a later item: in "abc;X=1" it is found at 5, but
        // the item ends at 3, so the result is -1.
        return found >= 0 && found < ItemEnd(position) ? found : -1;
    }

    QString ReadValue(const QString &key)
    {
        while (position < text.size() && text[position].isSpace())
            ++position;
        // A quote counts only as the first character after the spaces; further in, it is an
        // ordinary character. An unquoted value may hold "=", so "K=a=b" gives "a=b", but it ends
        // at the first ";".
        if (position < text.size() && IsQuote(text[position]))
            return ReadQuotedValue(key);
        const qsizetype end = ItemEnd(position);
        const QString value = text.mid(position, end - position).trimmed();
        position = end + 1;
        return value;
    }

    // A value in quotes may hold ";" and "="; its quote written twice stands for itself.
    QString ReadQuotedValue(const QString &key)
    {
        const QChar quote = text[position++];
        QString value;
        for (;;) {
            if (position >= text.size())
                throw EDatabaseError(QStringLiteral("В строке подключения не закрыта кавычка в значении \"%1\"").arg(key));
            const QChar c = text[position++];
            if (c != quote) {
                // The position is already past c here, so the test looks at the following
                // character: "a""b" in double quotes reads as a"b, and a single quote mark ends
                // the value.
                value += c;
            } else if (position < text.size() && text[position] == quote) {
                value += quote;
                ++position;
            } else {
                break;
            }
        }
        // Only spaces may stand between the closing quote and the next ";", otherwise the rest
        // would be lost silently.
        const qsizetype end = ItemEnd(position);
        if (!text.mid(position, end - position).trimmed().isEmpty())
            throw EDatabaseError(QStringLiteral("В строке подключения после значения \"%1\" в кавычках стоит лишний текст").arg(key));
        position = end + 1;
        return value;
    }

    [[noreturn]] void RaiseNotKeyValue() const
    {
        throw EDatabaseError(QStringLiteral("В строке подключения элемент %1 не имеет вида ключ=значение").arg(itemNumber));
    }

    const QString &text;
    qsizetype position = 0;
    int itemNumber = 0;
};

} // namespace

ConnectionString ConnectionString::Parse(const QString &text)
{
    ConnectionString result;
    result.text = text;
    ItemReader reader(text);
    while (!reader.AtEnd()) {
        const qsizetype start = reader.Position();
        ConnectionString::Item item = reader.Next();
        // Next stops one past the ";", so one less is the end of the part. "A=1;;B=2" gives start
        // and length 0 and 3, 4 and 0, 5 and 3; the empty part gets a span but no item.
        result.parts.push_back({start, std::min(reader.Position() - 1, text.size()) - start});
        if (!item.first.isEmpty())
            result.items.push_back(std::move(item));
    }
    return result;
}

const ConnectionString::Item *ConnectionString::Find(const QString &key) const
{
    // Searching from the back makes the last of several equal keys win. The pointer refers into
    // items and is valid only while that vector is unchanged.
    for (auto item = items.rbegin(); item != items.rend(); ++item)
        if (item->first.compare(key, Qt::CaseInsensitive) == 0)
            return &*item;
    return nullptr;
}

bool ConnectionString::Contains(const QString &key) const
{
    return Find(key) != nullptr;
}

QString ConnectionString::Value(const QString &key) const
{
    const Item *item = Find(key);
    return item ? item->second : QString();
}

QString ConnectionString::FirstValue(std::initializer_list<const char *> keys) const
{
    // A key that is present with an empty value still ends the search, so later keys serve only
    // when the earlier ones are missing.
    for (const char *key : keys)
        if (const Item *item = Find(QString::fromLatin1(key)))
            return item->second;
    return QString();
}
