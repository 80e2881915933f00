/*
 * Loads plug-in libraries through the dynamic loader and asks their entry point for class
 * factories. Each step, from loading through symbol lookup to the factory request, must succeed
 * before the next and otherwise throws with the library's path.
 */
#include "platform/com/PluginLibrary.h"

#include "platform/com/ComErrors.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <dlfcn.h>

namespace {

const char entryPointName[] = "DllGetClassFactory";
using EntryPoint = decltype(&DllGetClassFactory);

QString LoaderError()
{
    // dlerror clears the message it returns, so it is read once and kept.
    const char *reason = dlerror();
    return reason ? QString::fromLocal8Bit(reason) : QString();
}

// Loaded libraries by path; never closed.
void *LoadPluginLibrary(const QString &libraryPath)
{
    // The mutex is held through dlopen, so threads asking for the same path load it once.
    static QMutex mutex;
    static QHash<QString, void *> loaded;
    QMutexLocker lock(&mutex);
    if (void *handle = loaded.value(libraryPath))
        return handle;
    dlerror();
    // RTLD_NOW makes unresolved symbols fail here rather than at a later call; RTLD_LOCAL keeps
    // the entry points, which share one name, apart.
    void *handle = dlopen(QFile::encodeName(libraryPath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        throw EOleSysError(QStringLiteral("Не удалось загрузить библиотеку \"%1\": %2")
                               .arg(libraryPath, LoaderError()));
    // Only successes are remembered; a failed path is tried again on the next request.
    loaded.insert(libraryPath, handle);
    return handle;
}

EntryPoint FindEntryPoint(void *library, const QString &libraryPath)
{
    dlerror();
    void *symbol = dlsym(library, entryPointName);
    if (!symbol)
        throw EOleSysError(
            QStringLiteral("Библиотека \"%1\" не содержит точки входа %2: %3")
                .arg(libraryPath, QLatin1String(entryPointName), LoaderError()));
    return reinterpret_cast<EntryPoint>(symbol);
}

} // namespace

IClassFactory *PluginClassFactory(const QString &libraryPath, const TCLSID &classId)
{
    const EntryPoint entryPoint = FindEntryPoint(LoadPluginLibrary(libraryPath), libraryPath);
    IClassFactory *factory = entryPoint(classId);
    if (!factory)
        throw EOleSysError(
            QStringLiteral("Библиотека \"%1\" не может предоставить класс %2")
                .arg(libraryPath, GUIDToString(classId)));
    return factory;
}
