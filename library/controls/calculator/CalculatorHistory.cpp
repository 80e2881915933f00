/*
 * Keeps the calculator's expressions in the registry and maintains their order in memory. Reading
 * and writing build the same key through HistoryKey and the same value names through ItemName, so
 * the two must change together. AddToCalculatorHistory touches only the list it is given; nothing
 * is stored until WriteCalculatorHistory runs.
 */
#include "library/controls/calculator/CalculatorHistory.h"

#include "platform/registry/Registry.h"

#include <QCoreApplication>

namespace {

const QString HistorySubkey = QStringLiteral("\\History");
const QString CountName = QStringLiteral("Count");

QString ItemName(int index)
{
    return QStringLiteral("Item %1").arg(index);
}

QString HistoryKey(const QString &registryKey)
{
    const QString key = registryKey.isEmpty() ? DefaultCalculatorHistoryKey() : registryKey;
    return QLatin1Char('\\') + key + HistorySubkey;
}

} // namespace

QString DefaultCalculatorHistoryKey()
{
    QString organization = QCoreApplication::organizationName();
    if (organization.isEmpty())
        organization = QStringLiteral("Corvanith");
    // The application name is part of the key, so applications with different names keep separate
    // default histories.
    return QStringLiteral("Software\\%1\\%2\\Calculator").arg(organization, QCoreApplication::applicationName());
}

QStringList ReadCalculatorHistory(const QString &registryKey)
{
    // Declared outside the try block, so that entries read before an exception are still returned.
    QStringList history;
    try {
        TRegistry registry;
        if (!registry.OpenKeyReadOnly(HistoryKey(registryKey)) || !registry.ValueExists(CountName))
            return history;
        const int count = registry.ReadInteger(CountName);
        for (int index = 0; index < count && registry.ValueExists(ItemName(index)); ++index) {
            const QString entry = registry.ReadString(ItemName(index));
            if (!entry.isEmpty())
                history.append(entry);
        }
    } catch (const Exception &) {
        // a broken history ends the reading
    }
    return history;
}

void WriteCalculatorHistory(const QString &registryKey, const QStringList &history)
{
    try {
        TRegistry registry;
        const QString key = HistoryKey(registryKey);
        // Removes the old items first; otherwise going from 30 entries to 5 would leave "Item 5"
        // to "Item 29" behind.
        registry.DeleteKey(key);
        if (!registry.OpenKey(key, true))
            return;
        // If a later write fails, Count is larger than the number of items, which the reader copes
        // with by stopping at the first missing one.
        registry.WriteInteger(CountName, int(history.size()));
        for (int index = 0; index < history.size(); ++index)
            registry.WriteString(ItemName(index), history[index]);
    } catch (const Exception &) {
        // the history is not worth an error
    }
}

void AddToCalculatorHistory(QStringList &history, const QString &expression)
{
    if (expression.isEmpty())
        return;
    // A repeated expression moves to the top: adding c to a, b, c gives c, a, b.
    history.removeAll(expression);
    history.prepend(expression);
    while (history.size() > CalculatorHistorySize)
        history.removeLast();
}
