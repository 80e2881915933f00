/*
 * Keeps the list of living storage managers and builds registry paths from their parts. A manager
 * enters the list when constructed and leaves it when destroyed, so the list holds no dangling
 * pointers, and its order is that of creation. The setters check each part before storing it,
 * which lets GetRegistryPath join the parts without further checks.
 */
#include "library/core/storage/StorageManager.h"

#include "platform/base/Exception.h"

#include <QCoreApplication>

namespace {

const QString backslash = QStringLiteral("\\");

// Managers still alive when the application object goes are freed with it.
void FreeRemainingManagers();

QList<TStorageManager *> &Managers()
{
    // The list is created on first use and never deleted, so a manager destroyed very late can
    // still remove itself from it.
    static QList<TStorageManager *> *managers = [] {
        qAddPostRoutine(FreeRemainingManagers);
        return new QList<TStorageManager *>;
    }();
    return *managers;
}

void FreeRemainingManagers()
{
    // Each destructor shortens the list, which ends the loop. Reading the list afresh each time
    // matters because deleting one manager may delete others it owns.
    while (!Managers().isEmpty())
        delete Managers().constLast();
}

void CheckPart(const QString &value, const char *message)
{
    if (value.contains(backslash))
        throw Exception(QString::fromUtf8(message).arg(value));
}

} // namespace

const QList<TStorageManager *> &StorageManagerList()
{
    return Managers();
}

TStorageManager::TStorageManager(QObject *owner) : QObject(owner)
{
    // Takes the lowest free number among siblings: beside StorageManager1 and StorageManager3 it
    // becomes StorageManager2. Managers without an owner are not compared, so they all start as
    // StorageManager1.
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("StorageManager%1").arg(n);
        if (!NameUsedByOtherManager(name)) {
            managerName = name;
            break;
        }
    }
    Managers().append(this);
}

TStorageManager::~TStorageManager()
{
    Managers().removeOne(this);
}

bool TStorageManager::NameUsedByOtherManager(const QString &name) const
{
    if (!parent())
        return false;
    for (QObject *sibling : parent()->children()) {
        auto *manager = qobject_cast<TStorageManager *>(sibling);
        if (manager && manager != this && manager->managerName == name)
            return true;
    }
    return false;
}

void TStorageManager::SetCompany(const QString &value)
{
    // Unlike the version, this part is always in the path, so an empty value would leave two
    // backslashes in a row.
    if (value.isEmpty() || value.contains(backslash))
        throw Exception(QStringLiteral("Недопустимый название компании \"%1\"\r(название не "
                                       "должно включать символ \"\\\")")
                            .arg(value));
    company = value;
}

void TStorageManager::SetProduct(const QString &value)
{
    if (value.isEmpty() || value.contains(backslash))
        throw Exception(QStringLiteral("Недопустимый название продукта \"%1\"\r(название не "
                                       "должно включать символ \"\\\")")
                            .arg(value));
    product = value;
}

void TStorageManager::SetVersion(const QString &value)
{
    CheckPart(value, "Недопустимая версия продукта \"%1\"\r(версия не должна включать символ "
                     "\"\\\")");
    version = value;
}

void TStorageManager::SetManagerName(const QString &value)
{
    if (value.isEmpty())
        throw Exception(QStringLiteral("Менеджер хранилищ не может иметь пустое имя"));
    // The manager itself is left out of the comparison, so setting its present name again is
    // accepted.
    if (NameUsedByOtherManager(value))
        throw Exception(
            QStringLiteral("Имя менеджера хранилищ \"%1\" уже используется").arg(value));
    managerName = value;
}

void TStorageManager::SetPlugin(const QString &value)
{
    CheckPart(value, "Недопустимое имя встраиваемого модуля \"%1\"\r(имя не должно включать "
                     "символ \"\\\")");
    plugin = value;
}

void TStorageManager::SetSection(const QString &value)
{
    // Inner backslashes are allowed, so "A\B" makes nested keys, and an empty section is accepted.
    if (value.startsWith(backslash) || value.endsWith(backslash) ||
        value.contains(QStringLiteral("\\\\")))
        throw Exception(QStringLiteral("Недопустимая секция в реестре \"%1\"\r(секция не "
                                       "должно включать символ \"\\\" вначале и\rв конце "
                                       "строки, а также двойных символов \"\\\\\")")
                            .arg(value));
    section = value;
}

QString TStorageManager::GetRegistryPath(bool includePlugin) const
{
    QString path = QStringLiteral("Software\\") + company + backslash + product + backslash;
    if (!version.isEmpty())
        path += version + backslash;
    if (includePlugin) {
        if (!plugin.isEmpty())
            path += QStringLiteral("Plug-ins\\") + plugin + backslash;
        if (!section.isEmpty())
            path += section + backslash;
    }
    return path;
}
