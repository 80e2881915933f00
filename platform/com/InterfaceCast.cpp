/*
 * Answers interface questions for callers that hold only an id. Registration stores a probe per id
 * in a mutex-guarded table; a query copies the entry out and runs the probe on the object.
 */
#include "platform/com/InterfaceCast.h"

#include "platform/com/ComErrors.h"

#include <QHash>
#include <QMutex>

namespace {

struct KnownInterface
{
    QString name;
    InterfaceProbe probe = nullptr;
};

struct InterfaceTable
{
    QMutex mutex;
    QHash<QString, KnownInterface> byId;
};

InterfaceTable &Interfaces()
{
    static InterfaceTable table;
    return table;
}

// Returns a copy, so the probe runs without the lock and a later registration cannot change the
// entry in use.
std::optional<KnownInterface> FindInterface(const TIID &iid)
{
    InterfaceTable &table = Interfaces();
    QMutexLocker lock(&table.mutex);
    const auto found = table.byId.constFind(GUIDToString(iid));
    if (found == table.byId.constEnd())
        return std::nullopt;
    return *found;
}

} // namespace

void RaiseIntfCastError(const QString &interfaceName, const TIID &iid)
{
    QString interface = GUIDToString(iid);
    if (!interfaceName.isEmpty())
        interface = interfaceName + QLatin1Char(' ') + interface;
    throw EIntfCastError(QStringLiteral("Интерфейс не поддерживается: %1").arg(interface));
}

void RegisterInterfaceProbe(const TIID &iid, const char *interfaceName, InterfaceProbe probe)
{
    InterfaceTable &table = Interfaces();
    QMutexLocker lock(&table.mutex);
    // Registering the same id again replaces its name and probe.
    table.byId.insert(GUIDToString(iid), {QString::fromLatin1(interfaceName), probe});
}

bool Supports(const std::shared_ptr<IInterface> &object, const TIID &iid)
{
    const auto known = FindInterface(iid);
    // The order matters: the probe is reached only with an object and a known entry.
    return object && known && known->probe(object.get());
}

std::shared_ptr<IInterface> InterfaceCast(const std::shared_ptr<IInterface> &object,
                                          const TIID &iid)
{
    if (!object)
        return nullptr;
    const auto known = FindInterface(iid);
    // An unregistered id fails like an unsupported one, but its message carries the id alone,
    // since no name is known.
    if (!known || !known->probe(object.get()))
        RaiseIntfCastError(known ? known->name : QString(), iid);
    // The pointer stays an IInterface; the caller still has to cast it to use the interface's
    // methods.
    return object;
}
