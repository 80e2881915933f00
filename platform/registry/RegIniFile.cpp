/*
 * Keeps INI-style sections as registry sub-keys through one TRegistry object that has a single
 * current key. Each read or write opens the section's key, works on the value and then goes back
 * to the root key. Integers and Booleans are stored by way of WriteString and read by way of
 * ReadString, so only strings and binary data touch the registry directly. The const readers also
 * move the shared registry's current key, so calls on one object must not overlap between threads.
 */
#include "platform/registry/RegIniFile.h"

#include <cstring>

TRegIniFile::TRegIniFile(RegistryHive hive, const QString &rootKey)
    : registry(hive), rootKey(rootKey)
{
    // The read-only attempt runs only when opening with creation fails, so open can be true for a
    // root key that cannot be written.
    open = registry.OpenKey(QLatin1Char('\\') + rootKey, true) ||
           registry.OpenKeyReadOnly(QLatin1Char('\\') + rootKey);
}

// Root key Roads and section View give \Roads\View; an empty section means the root key itself.
QString TRegIniFile::SectionPath(const QString &section) const
{
    return section.isEmpty() ? QLatin1Char('\\') + rootKey
                             : QLatin1Char('\\') + rootKey + QLatin1Char('\\') + section;
}

bool TRegIniFile::OpenSectionForReading(const QString &section) const
{
    // When the root key was not opened, the registry is not touched and readers fall back to their
    // defaults.
    return open && registry.OpenKeyReadOnly(SectionPath(section));
}

void TRegIniFile::OpenSectionForWriting(const QString &section)
{
    if (!registry.OpenKey(SectionPath(section), true))
        throw ERegistryException(
            QStringLiteral("Не удалось создать раздел реестра \"%1\"").arg(SectionPath(section)));
}

// Passes false so that going back does not create the root key, and settles for read access when
// full access is refused.
void TRegIniFile::ReturnToRoot() const
{
    if (!open)
        return;
    if (!registry.OpenKey(QLatin1Char('\\') + rootKey, false))
        registry.OpenKeyReadOnly(QLatin1Char('\\') + rootKey);
}

QString TRegIniFile::ReadString(const QString &section, const QString &ident,
                                const QString &defaultValue) const
{
    QString result = defaultValue;
    if (OpenSectionForReading(section) && registry.ValueExists(ident))
        result = registry.ReadString(ident);
    ReturnToRoot();
    return result;
}

int TRegIniFile::ReadInteger(const QString &section, const QString &ident,
                             int defaultValue) const
{
    bool ok = false;
    // The empty default makes an absent value fail the conversion, as text such as "12 km" does,
    // and both give defaultValue. " 12 " is trimmed and gives 12.
    const int value = ReadString(section, ident, QString()).trimmed().toInt(&ok, 10);
    return ok ? value : defaultValue;
}

bool TRegIniFile::ReadBool(const QString &section, const QString &ident, bool defaultValue) const
{
    // Any number but 0 is true, so "2" reads as true, while the text "true" is no number and gives
    // the default.
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

bool TRegIniFile::ReadBinary(const QString &section, const QString &ident, void *buffer,
                             int size) const
{
    if (!OpenSectionForReading(section)) {
        ReturnToRoot();
        return false;
    }
    const bool exists = registry.ValueExists(ident);
    const QByteArray bytes = exists ? registry.ReadBinaryData(ident) : QByteArray();
    ReturnToRoot();
    // Tested before the copy, so an oversized value leaves the buffer untouched. A shorter one
    // fills only its own length: 4 bytes read into a buffer of 8 leave the last 4 as they were.
    if (bytes.size() > size)
        throw ERegistryException(QStringLiteral("Ошибка получения данных для '%1'").arg(ident));
    if (exists)
        std::memcpy(buffer, bytes.constData(), bytes.size());
    return true;
}

void TRegIniFile::WriteString(const QString &section, const QString &ident, const QString &value)
{
    try {
        OpenSectionForWriting(section);
        registry.WriteString(ident, value);
    } catch (...) {
        // Restores the root key on failure too, then rethrows the same exception to the caller.
        ReturnToRoot();
        throw;
    }
    ReturnToRoot();
}

void TRegIniFile::WriteInteger(const QString &section, const QString &ident, int value)
{
    WriteString(section, ident, QString::number(value));
}

void TRegIniFile::WriteBool(const QString &section, const QString &ident, bool value)
{
    // Stores "1" or "0", which ReadBool turns back through ReadInteger.
    WriteInteger(section, ident, value ? 1 : 0);
}

void TRegIniFile::WriteBinary(const QString &section, const QString &ident, const void *buffer,
                              int size)
{
    try {
        OpenSectionForWriting(section);
        registry.WriteBinaryData(ident,
                                 QByteArray(static_cast<const char *>(buffer), size));
    } catch (...) {
        ReturnToRoot();
        throw;
    }
    ReturnToRoot();
}
