#pragma once

#include <QString>
#include <initializer_list>
#include <utility>
#include <vector>

// An OLE DB connection string ("Provider=...;Data Source=...") read into its key=value items.
// The text itself is kept exactly as given; keys compare without regard to case, and a key
// given twice takes its last value.
class ConnectionString
{
public:
    // Raises EDatabaseError for an item that is not key=value or a quoted value left open.
    static ConnectionString Parse(const QString &text);

    const QString &Text() const { return text; }
    bool Contains(const QString &key) const;
    // The value of the key, or an empty text when the key is missing.
    QString Value(const QString &key) const;
    // The value of the first of the keys that is given.
    QString FirstValue(std::initializer_list<const char *> keys) const;

    using Item = std::pair<QString, QString>;
    const std::vector<Item> &Items() const { return items; }

    // Where a part of the text lies: the text between two ";" that stand outside quotes.
    struct Span
    {
        qsizetype Start = 0;
        qsizetype Length = 0;
    };
    // Every part of the text in order, empty parts included.
    const std::vector<Span> &Parts() const { return parts; }

private:
    const Item *Find(const QString &key) const;

    QString text;
    std::vector<Item> items;
    std::vector<Span> parts;
};
