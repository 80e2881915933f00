#pragma once

#include "platform/base/Exception.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

ROAD_DECLARE_EXCEPTION(ERegistryException, Exception);

// The two hives the system keeps its settings in. Each is one INI file; a key path "a\b\c"
// is the group "a/b/c" of that file.
enum class RegistryHive { CurrentUser, LocalMachine };

// The folder that holds a hive's file. Tests point both hives at temporary folders.
void SetRegistryRoot(RegistryHive hive, const QString &folder);
QString RegistryRoot(RegistryHive hive);
QString RegistryFile(RegistryHive hive);

// A cursor on one hive: open a key, then read and write its values. Strings, integers
// (written as decimal text) and binary values.
class TRegistry
{
public:
    explicit TRegistry(RegistryHive hive = RegistryHive::CurrentUser);
    ~TRegistry();
    TRegistry(const TRegistry &) = delete;
    TRegistry &operator=(const TRegistry &) = delete;

    RegistryHive Hive() const { return hive; }
    // A path beginning with "\" is taken from the hive's root, any other from the open key.
    bool OpenKey(const QString &key, bool canCreate);
    bool OpenKeyReadOnly(const QString &key);
    void CloseKey();
    QString CurrentPath() const { return currentPath; }

    bool KeyExists(const QString &key) const;
    bool DeleteKey(const QString &key);
    bool ValueExists(const QString &name) const;
    bool DeleteValue(const QString &name);
    QStringList GetValueNames() const;
    QStringList GetKeyNames() const;

    // An absent value reads as the empty text.
    QString ReadString(const QString &name) const;
    // An absent value or a text that is no number raises ERegistryException.
    int ReadInteger(const QString &name) const;
    // An absent value reads as no bytes.
    QByteArray ReadBinaryData(const QString &name) const;

    // Writes fail with ERegistryException when the key is read-only or the hive's file
    // cannot be written.
    void WriteString(const QString &name, const QString &value);
    void WriteInteger(const QString &name, int value);
    void WriteBinaryData(const QString &name, const QByteArray &value);

private:
    QString Resolve(const QString &key) const;
    void CheckWritable() const;
    void Commit();

    RegistryHive hive;
    QString currentPath;
    bool readOnly = false;
    struct Store;
    std::unique_ptr<Store> store;
};
