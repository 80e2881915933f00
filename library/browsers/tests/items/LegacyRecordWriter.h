#pragma once

#include "library/browsers/items/BrowserItem.h"

#include <QByteArray>
#include <QStringList>

// Builds records of the old binary form byte by byte: 32-bit little-endian integers, strings
// as a byte count and Windows-1251 bytes, GUIDs as 16 bytes (three little-endian parts, then
// eight bytes).
class LegacyRecordWriter
{
public:
    LegacyRecordWriter &Int(std::int32_t value);
    LegacyRecordWriter &Byte(std::uint8_t value);
    LegacyRecordWriter &Bool(bool value) { return Byte(value ? 1 : 0); }
    LegacyRecordWriter &Double(double value);
    LegacyRecordWriter &Text(const QString &text);
    LegacyRecordWriter &Guid(const TGUID &guid);
    LegacyRecordWriter &Lines(const QStringList &lines);
    LegacyRecordWriter &Raw(const QByteArray &raw);

    // A link record of the version (1 to 3); the fields of later versions are left out.
    LegacyRecordWriter &Link(const TDatasetLinkVariant &link, std::int32_t version = 3);
    // An item record of the version with the item's values; its links are written in
    // linkVersion.
    LegacyRecordWriter &Item(const TBrowserItem &item, std::int32_t version = 3,
                             std::int32_t linkVersion = 3);

    const QByteArray &Bytes() const { return bytes; }

private:
    QByteArray bytes;
};
