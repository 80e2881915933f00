/*
 * Keeps registry-style keys and values in one INI file per hive through QSettings. Resolve turns
 * key paths into groups and ValuePath addresses the values, both starting from the shared
 * currentPath, which stays as it was when an open fails. Changing calls pass CheckWritable first,
 * then alter the settings, then Commit, which writes the file at once. QSettings has no empty
 * groups, so a marker value keeps a key without values alive and is hidden from callers.
 */
#include "platform/registry/Registry.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

// A key that was created without values still exists: it holds this marker value.
const QString keyMarker = QStringLiteral(".key");

// The reference lets SetRegistryRoot replace the folder in place; the statics take their defaults
// at the first call.
QString &RootOf(RegistryHive hive)
{
    static QString userRoot =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Corvanith";
    static QString machineRoot = QStringLiteral("/etc/xdg/Corvanith");
    return hive == RegistryHive::CurrentUser ? userRoot : machineRoot;
}

QString GroupOf(const QString &path)
{
    QString group = path;
    group.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return group;
}

// A key's unnamed (default) value is kept under this name.
const QString defaultValueName = QStringLiteral("(Default)");

QString Join(const QString &path, const QString &name)
{
    // Path "a/b" and name "v" give "a/b/v"; at the hive's root the name stands alone, without a
    // leading slash.
    return path.isEmpty() ? name : path + QLatin1Char('/') + name;
}

QString ValuePath(const QString &path, const QString &name)
{
    return Join(path, name.isEmpty() ? defaultValueName : name);
}

} // namespace

struct TRegistry::Store
{
    // The file is chosen here, once, so a later SetRegistryRoot moves only the objects made after
    // it.
    explicit Store(RegistryHive hive) : settings(RegistryFile(hive), QSettings::IniFormat) {}
    QSettings settings;
};

void SetRegistryRoot(RegistryHive hive, const QString &folder)
{
    RootOf(hive) = folder;
}

QString RegistryRoot(RegistryHive hive)
{
    return RootOf(hive);
}

QString RegistryFile(RegistryHive hive)
{
    const char *name = hive == RegistryHive::CurrentUser ? "HKEY_CURRENT_USER.ini"
                                                         : "HKEY_LOCAL_MACHINE.ini";
    return RootOf(hive) + QLatin1Char('/') + QLatin1String(name);
}

TRegistry::TRegistry(RegistryHive hive) : hive(hive), store(std::make_unique<Store>(hive))
{
}

// Defined here because unique_ptr needs the complete Store to delete it, and the header only
// declares that type.
TRegistry::~TRegistry() = default;

QString TRegistry::Resolve(const QString &key) const
{
    QString path = GroupOf(key);
    // Must be noted before the slashes are stripped. With "A" open, "\B\" gives "B" but "B" gives
    // "A/B".
    const bool absolute = path.startsWith(QLatin1Char('/'));
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return absolute ? path : Join(currentPath, path);
}

bool TRegistry::OpenKey(const QString &key, bool canCreate)
{
    const QString path = Resolve(key);
    // The path is already resolved; the leading backslash stops KeyExists from joining it to
    // currentPath a second time.
    if (!KeyExists(QLatin1Char('\\') + path)) {
        if (!canCreate)
            return false;
        QFileInfo file(RegistryFile(hive));
        if (!QDir().mkpath(file.absolutePath()))
            return false;
        // Only the deepest key gets a marker; its parents exist through their child groups.
        store->settings.setValue(Join(path, keyMarker), QString());
        store->settings.sync();
        if (store->settings.status() != QSettings::NoError) {
            // Takes the marker back, so that a key that could not be stored does not look created.
            store->settings.remove(Join(path, keyMarker));
            return false;
        }
    }
    currentPath = path;
    readOnly = false;
    return true;
}

bool TRegistry::OpenKeyReadOnly(const QString &key)
{
    const QString path = Resolve(key);
    if (!KeyExists(QLatin1Char('\\') + path))
        return false;
    currentPath = path;
    readOnly = true;
    return true;
}

void TRegistry::CloseKey()
{
    // An empty path is the hive's root, so relative keys start there again.
    currentPath.clear();
    readOnly = false;
}

bool TRegistry::KeyExists(const QString &key) const
{
    const QString path = Resolve(key);
    if (path.isEmpty())
        return true;
    QSettings &settings = store->settings;
    // The group must be ended before returning, or later paths on the shared settings would get
    // this prefix.
    settings.beginGroup(path);
    // Subkeys alone are enough: "A" exists as soon as "A/B" holds something.
    const bool exists = !settings.childKeys().isEmpty() || !settings.childGroups().isEmpty();
    settings.endGroup();
    return exists;
}

bool TRegistry::DeleteKey(const QString &key)
{
    const QString path = Resolve(key);
    // The root is refused because QSettings takes an empty path as everything in the file. A
    // missing key gives false before the read-only check, so it does not raise.
    if (path.isEmpty() || !KeyExists(QLatin1Char('\\') + path))
        return false;
    CheckWritable();
    store->settings.remove(path);
    Commit();
    return true;
}

bool TRegistry::ValueExists(const QString &name) const
{
    return name != keyMarker && store->settings.contains(ValuePath(currentPath, name));
}

bool TRegistry::DeleteValue(const QString &name)
{
    if (!ValueExists(name))
        return false;
    CheckWritable();
    store->settings.remove(ValuePath(currentPath, name));
    // Without the marker, deleting the last value would make the open key vanish too.
    store->settings.setValue(Join(currentPath, keyMarker), QString());
    Commit();
    return true;
}

QStringList TRegistry::GetValueNames() const
{
    QSettings &settings = store->settings;
    settings.beginGroup(currentPath);
    QStringList names = settings.childKeys();
    settings.endGroup();
    names.removeAll(keyMarker);
    // Undoes the renaming of ValuePath, so the names can be passed back to the read and write
    // methods.
    for (QString &name : names)
        if (name == defaultValueName)
            name.clear();
    return names;
}

QStringList TRegistry::GetKeyNames() const
{
    QSettings &settings = store->settings;
    settings.beginGroup(currentPath);
    const QStringList names = settings.childGroups();
    settings.endGroup();
    return names;
}

QString TRegistry::ReadString(const QString &name) const
{
    const QVariant value = store->settings.value(ValuePath(currentPath, name));
    // Latin-1 turns each byte into one character, where toString would decode the bytes as UTF-8.
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromLatin1(value.toByteArray());
    return value.toString();
}

int TRegistry::ReadInteger(const QString &name) const
{
    bool ok = false;
    // The text "-12" gives -12; empty text, other text and numbers outside the range of int leave
    // ok false.
    const int value = ReadString(name).trimmed().toInt(&ok);
    if (!ValueExists(name) || !ok)
        throw ERegistryException(
            QStringLiteral("Неверный тип данных для '%1'").arg(name));
    return value;
}

QByteArray TRegistry::ReadBinaryData(const QString &name) const
{
    return store->settings.value(ValuePath(currentPath, name)).toByteArray();
}

void TRegistry::CheckWritable() const
{
    // Callers run this before touching the settings, so a refused change leaves nothing behind for
    // a later sync.
    if (readOnly)
        throw ERegistryException(QStringLiteral("Раздел реестра \"%1\" открыт только для чтения")
                                     .arg(currentPath));
}

void TRegistry::Commit()
{
    // setValue reports no failure; the result is known only from the status after sync.
    store->settings.sync();
    if (store->settings.status() != QSettings::NoError)
        throw ERegistryException(
            QStringLiteral("Ошибка записи в реестр: файл \"%1\" недоступен для записи")
                .arg(RegistryFile(hive)));
}

void TRegistry::WriteString(const QString &name, const QString &value)
{
    CheckWritable();
    store->settings.setValue(ValuePath(currentPath, name), value);
    Commit();
}

void TRegistry::WriteInteger(const QString &name, int value)
{
    WriteString(name, QString::number(value));
}

void TRegistry::WriteBinaryData(const QString &name, const QByteArray &value)
{
    CheckWritable();
    store->settings.setValue(ValuePath(currentPath, name), value);
    Commit();
}
