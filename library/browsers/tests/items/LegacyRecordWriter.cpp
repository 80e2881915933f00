/*
 * Appends every value to one growing byte array in the order of the calls and returns the writer,
 * so a record is written as a chain. The primitives add no padding, tags or field names: the
 * sequence of calls in Link and Item is itself the layout, and moving one call shifts everything
 * behind it. Both write their version first, which decides the fields that follow.
 */
#include "LegacyRecordWriter.h"

#include "platform/base/AnsiCodec.h"

#include <QtEndian>
#include <cstring>

LegacyRecordWriter &LegacyRecordWriter::Int(std::int32_t value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    bytes.append(raw, 4);
    return *this;
}

LegacyRecordWriter &LegacyRecordWriter::Byte(std::uint8_t value)
{
    bytes.append(char(value));
    return *this;
}

LegacyRecordWriter &LegacyRecordWriter::Double(double value)
{
    char raw[8];
    std::memcpy(raw, &value, 8);
    bytes.append(raw, 8);
    return *this;
}

LegacyRecordWriter &LegacyRecordWriter::Text(const QString &text)
{
    const QByteArray ansi = StringToAnsi(text);
    // The count is that of the encoded bytes, not of the QString characters, so the text is
    // encoded first. An empty text is a zero count with nothing behind it.
    Int(std::int32_t(ansi.size()));
    bytes.append(ansi);
    return *this;
}

LegacyRecordWriter &LegacyRecordWriter::Guid(const TGUID &guid)
{
    char raw[8];
    qToLittleEndian(guid.D1, raw);
    // One buffer serves the three parts; the explicit lengths 4, 2 and 2 keep leftovers of the
    // part before out of the record.
    bytes.append(raw, 4);
    qToLittleEndian(guid.D2, raw);
    bytes.append(raw, 2);
    qToLittleEndian(guid.D3, raw);
    bytes.append(raw, 2);
    bytes.append(reinterpret_cast<const char *>(guid.D4.data()), 8);
    return *this;
}

LegacyRecordWriter &LegacyRecordWriter::Lines(const QStringList &lines)
{
    // A list of "a" and "bc" takes 4 + 5 + 6 = 15 bytes; an empty list is just its zero count.
    Int(std::int32_t(lines.size()));
    for (const QString &line : lines)
        Text(line);
    return *this;
}

LegacyRecordWriter &LegacyRecordWriter::Raw(const QByteArray &raw)
{
    bytes.append(raw);
    return *this;
}

LegacyRecordWriter &LegacyRecordWriter::Link(const TDatasetLinkVariant &link,
                                             std::int32_t version)
{
    Int(version).Text(link.Condition);
    // These fields sit in the middle of the record, not at its end, so the version shifts
    // LinkDatasetID and LinkField too.
    if (version >= 2)
        Guid(link.LinkInterfaceID).Int(link.LinkDatabaseID);
    Int(link.LinkDatasetID).Text(link.LinkField);
    if (version >= 3)
        Text(link.LinkFilter).Int(link.InterDatasetID).Text(link.InterMasterField).Text(
            link.InterDetailField);
    return *this;
}

LegacyRecordWriter &LegacyRecordWriter::Item(const TBrowserItem &i, std::int32_t version,
                                             std::int32_t linkVersion)
{
    Int(version).Text(i.FieldName).Byte(i.FieldView).Text(i.DisplayName).Text(i.ColumnName);
    Text(i.DefaultValue).Bool(i.Required).Bool(i.ReadOnly).Bool(i.Visible);
    if (version >= 2)
        Text(i.ButtonText);
    if (version >= 3)
        Int(i.ButtonData);
    Int(i.ControlWidth).Int(i.ControlHeight).Int(i.ColumnWidth);
    Link(i.DefaultLink, linkVersion);
    // The links carry their own version, independent of the item's, and the list shares it with
    // the default link.
    Int(std::int32_t(i.MultiLinks.size()));
    for (const TDatasetLinkVariant &link : i.MultiLinks)
        Link(link, linkVersion);
    Text(i.FontName).Int(i.FontSize).Int(i.FontColor).Byte(i.FontStyle).Byte(i.FontCharset);
    Byte(i.Alignment).Text(i.EditMask).Text(i.DisplayFormat).Text(i.EditFormat);
    // The literals here, "ignored" and 99 below are not taken from the item; they fill their
    // places so that the fields behind them keep their positions.
    Bool(true).Bool(true).Bool(i.RangeCheck).Int(i.MaxIntValue).Int(i.MinIntValue).Bool(true);
    Double(i.MaxFloatValue).Double(i.MinFloatValue).Int(i.Precision).Text("ignored");
    Byte(i.DateTimeStyle).Text(i.ValueChecked).Text(i.ValueUnchecked);
    Guid(i.ComboInterfaceID).Int(i.ComboDatabaseID).Int(i.ComboDatasetID).Text(i.ComboField);
    Lines(i.ComboItems);
    Guid(i.RadioInterfaceID).Int(i.RadioDatabaseID).Int(i.RadioDatasetID);
    Text(i.RadioItemsField).Text(i.RadioValuesField).Int(99).Lines(i.RadioItems);
    Lines(i.RadioValues);
    Guid(i.LookupInterfaceID).Int(i.LookupDatabaseID).Int(i.LookupDatasetID);
    Text(i.LookupKeyField).Text(i.LookupListField).Text(i.LookupParams);
    Byte(i.DropDownAlign).Int(i.DropDownWidth).Bool(i.ImageCenter).Bool(i.ImageStretch);
    Bool(i.AutoDisplay).Byte(i.MemoScrollBars).Bool(i.MemoWordWrap).Bool(i.RtfPlainText);
    Bool(i.RtfHideScrollers).Int(i.BinaryBytePerRow).Byte(i.BinaryOptions).Byte(i.SubStyle);
    Byte(i.SubMode);
    return *this;
}
