/*
 * Keeps a table of factories for classes registered in this process and falls back to plug-in
 * libraries for the rest. Creation asks the table first, then the library lookup, and turns an
 * empty result at either stage into an exception. The table is shared by all threads and guarded
 * by its own mutex.
 */
#include "platform/com/ComObject.h"

#include "platform/com/ComErrors.h"
#include "platform/com/InprocServer.h"
#include "platform/com/PluginLibrary.h"

#include <QHash>
#include <QMutex>

namespace {

struct FactoryTable
{
    QMutex mutex;
    QHash<QString, std::shared_ptr<IClassFactory>> byClassId;
};

FactoryTable &Factories()
{
    // Built on first use, so registration also works from initialisers that run before main.
    static FactoryTable table;
    return table;
}

std::shared_ptr<IClassFactory> InProcessFactory(const TCLSID &classId)
{
    FactoryTable &table = Factories();
    QMutexLocker lock(&table.mutex);
    // A copy of the pointer is returned, so the lock is already released when the factory runs and
    // may itself use the table.
    return table.byClassId.value(GUIDToString(classId));
}

// A plug-in's factory lives as long as the process: the pointer does not own it.
std::shared_ptr<IClassFactory> InstalledFactory(const TCLSID &classId)
{
    const QString library = FindInprocServer(classId);
    if (library.isEmpty())
        throw EOleSysError(
            QStringLiteral("Класс не зарегистрирован: %1").arg(GUIDToString(classId)));
    // Sharing with an empty owner gives a non-null pointer with no reference count, so nothing is
    // deleted when it goes.
    return std::shared_ptr<IClassFactory>(std::shared_ptr<void>(),
                                          PluginClassFactory(library, classId));
}

} // namespace

void RegisterComClass(const TCLSID &classId, std::shared_ptr<IClassFactory> factory)
{
    FactoryTable &table = Factories();
    QMutexLocker lock(&table.mutex);
    table.byClassId.insert(GUIDToString(classId), std::move(factory));
}

std::shared_ptr<IInterface> CreateComObject(const TCLSID &classId)
{
    std::shared_ptr<IClassFactory> factory = InProcessFactory(classId);
    if (!factory)
        factory = InstalledFactory(classId);
    std::shared_ptr<IInterface> object = factory->CreateInstance();
    if (!object)
        throw EOleSysError(QStringLiteral("Не удалось создать объект класса %1")
                               .arg(GUIDToString(classId)));
    return object;
}
