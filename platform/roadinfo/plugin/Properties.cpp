/*
 * Keeps named values as rows of a property table and turns them into text. WriteProperties puts
 * each value into either the number or the text column and sends the rows in batches.
 * ReadProperties rebuilds one map per owner and takes a null number as the sign of a text, so the
 * two must agree on that rule. The getters convert whatever the map holds and give 0 or an empty
 * text for a missing name.
 */
#include "platform/roadinfo/plugin/Properties.h"

#include "platform/roadinfo/plugin/TargetStore.h"

#include <QHash>
#include <charconv>
#include <cmath>

double NumberProperty(const TProperties &properties, const QString &name)
{
    return properties.value(name).toDouble();
}

int IntegerProperty(const TProperties &properties, const QString &name)
{
    // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    return int(std::lround(NumberProperty(properties, name)));
}

QString TextProperty(const TProperties &properties, const QString &name)
{
    return properties.value(name).toString();
}

namespace {

// Rows per insert statement: few statements, and few texts for the connection to keep prepared.
constexpr int rowsPerInsert = 16;

QString MultiRowInsertText(const QString &table, const QString &ownerColumn, int rows)
{
    QStringList markers;
    for (int i = 0; i < rows; ++i)
        markers << QStringLiteral("(?, ?, ?, ?)");
    return QStringLiteral("INSERT INTO %1 (%2, prop_name, num_value, text_value) VALUES %3")
        .arg(table, ownerColumn, markers.join(QStringLiteral(", ")));
}

// The statement texts are made once: the same few are run for every save.
const QString &MultiRowInsert(const QString &table, const QString &ownerColumn, int rows)
{
    static QHash<QString, QString> texts;
    const QString key = table + QLatin1Char(' ') + ownerColumn + QLatin1Char(' ') + QString::number(rows);
    auto found = texts.constFind(key);
    if (found == texts.constEnd())
        found = texts.insert(key, MultiRowInsertText(table, ownerColumn, rows));
    // The reference points into the hash, so use it before the next call, which may insert and
    // move the entries.
    return *found;
}

} // namespace

void WriteProperties(TTargetStore &store, const QString &table, const QString &ownerColumn, int ownerKey,
                     const TProperties &properties, TOwnerRows rows)
{
    if (rows == TOwnerRows::Stored)
        store.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, ownerColumn), {ownerKey});
    QVector<QVariant> values;
    int pending = 0;
    const auto flush = [&] {
        // With 35 properties the batches are 16, 16 and 3; with 32 the last flush finds nothing
        // pending and sends nothing.
        if (pending > 0)
            store.Execute(MultiRowInsert(table, ownerColumn, pending), values);
        values.clear();
        pending = 0;
    };
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        // Whatever is not a QString is stored as a double, so an int comes back from
        // ReadProperties as a double.
        const bool isText = it.value().typeId() == QMetaType::QString;
        values << ownerKey << it.key() << (isText ? NullNumber() : QVariant(it.value().toDouble()))
               << (isText ? it.value() : NullText());
        if (++pending == rowsPerInsert)
            flush();
    }
    flush();
}

std::map<int, TProperties> ReadProperties(TTargetStore &store, const QString &sql, const QVector<QVariant> &values)
{
    std::map<int, TProperties> result;
    for (const QVector<QVariant> &row : store.Select(sql, values).Rows) {
        const QVariant value = row[2].isNull() ? QVariant(row[3].toString()) : QVariant(row[2].toDouble());
        result[row[0].toInt()].insert(row[1].toString(), value);
    }
    return result;
}

QString NumberText(double value)
{
    char buffer[64];
    // to_chars writes no terminating zero, so the length comes from the returned end; the shortest
    // form of a double fits well within 64 characters.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return QString::fromLatin1(buffer, int(end - buffer));
}

QString PropertyValueText(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString)
        return QLatin1Char('"') + value.toString() + QLatin1Char('"');
    return NumberText(value.toDouble());
}
