#pragma once

#include "platform/registry/Registry.h"

// Sections and values under one root key of a hive, in the manner of an INI file: each
// section is a sub-key of the root key, and every value but the binary ones is a string
// (integers and Booleans as decimal text).
class TRegIniFile
{
public:
    // Opens the root key, creating it when the hive allows; when it cannot be created, opens
    // it for reading when it exists. Check IsOpen.
    TRegIniFile(RegistryHive hive, const QString &rootKey);

    bool IsOpen() const { return open; }
    const QString &FileName() const { return rootKey; }

    QString ReadString(const QString &section, const QString &ident,
                       const QString &defaultValue) const;
    // The value's decimal number; the default when the value is absent or no number.
    int ReadInteger(const QString &section, const QString &ident, int defaultValue) const;
    bool ReadBool(const QString &section, const QString &ident, bool defaultValue) const;
    // Copies the value's bytes into the buffer; false when the section does not exist. An
    // absent value leaves the buffer unchanged; a value larger than the buffer raises
    // ERegistryException.
    bool ReadBinary(const QString &section, const QString &ident, void *buffer, int size) const;

    // Writes create the section. Failures raise ERegistryException.
    void WriteString(const QString &section, const QString &ident, const QString &value);
    void WriteInteger(const QString &section, const QString &ident, int value);
    void WriteBool(const QString &section, const QString &ident, bool value);
    void WriteBinary(const QString &section, const QString &ident, const void *buffer, int size);

private:
    QString SectionPath(const QString &section) const;
    bool OpenSectionForReading(const QString &section) const;
    void OpenSectionForWriting(const QString &section);
    void ReturnToRoot() const;

    mutable TRegistry registry;
    QString rootKey;
    bool open = false;
};
