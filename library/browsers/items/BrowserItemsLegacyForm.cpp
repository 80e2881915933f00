// The browser items of old documents: a versioned binary record, read and never written.
// Integers are 32-bit little-endian, strings Windows-1251 with a byte count, GUIDs 16 bytes.
// The sources that the old records leave empty are completed with the ids of the document's
// interface and database. A short record raises the stream's read error; what was read before
// stays in the list.

#include "library/browsers/items/BrowserItems.h"
#include "library/core/streams/PropertyStreamFactories.h"
#include "library/core/streams/StreamHelpers.h"
#include "platform/com/streams/MemoryStream.h"

namespace {

// The ids of the document that holds the record.
struct LegacyContext
{
    TGUID InterfaceId;
    std::int32_t DatabaseId;

    // A stored interface id wins; only a null one is replaced by the document's.
    void Complete(TGUID &guid) const
    {
        if (guid.IsNull())
            guid = InterfaceId;
    }
    // Zero and negative ids both count as empty: a stored 0 or -1 becomes DatabaseId, while a
    // stored 7 stays 7.
    void Complete(std::int32_t &databaseId) const
    {
        if (databaseId <= 0)
            databaseId = DatabaseId;
    }
};

QString ReadString(TStream &stream)
{
    QString text;
    ReadAnsiString(stream, text);
    return text;
}

TGUID ReadGuid(TStream &stream)
{
    TGUID guid;
    ReadGUID(stream, guid);
    return guid;
}

// Reads one link in stored order. Version 1 goes straight from the condition to the dataset id,
// version 2 puts the source ids between them, and version 3 adds the filter and the intermediate
// dataset at the end. Parts that the version lacks keep the values the caller's link already had.
void ReadLinkVariant(TStream &stream, TDatasetLinkVariant &link, const LegacyContext &context)
{
    std::int32_t version = 0;
    ReadVersion(stream, version, 3, QStringLiteral("вариант связи"));
    link.Condition = ReadString(stream);
    if (version >= 2) {
        link.LinkInterfaceID = ReadGuid(stream);
        link.LinkDatabaseID = ReadInteger(stream);
    }
    // Completion stands outside the version test so that a version 1 link, which stores no source
    // ids, also gets the document's ids. The dataset id is taken as stored and has no fallback.
    context.Complete(link.LinkInterfaceID);
    context.Complete(link.LinkDatabaseID);
    link.LinkDatasetID = ReadInteger(stream);
    link.LinkField = ReadString(stream);
    if (version >= 3) {
        link.LinkFilter = ReadString(stream);
        link.InterDatasetID = ReadInteger(stream);
        link.InterMasterField = ReadString(stream);
        link.InterDetailField = ReadString(stream);
    }
}

} // namespace

// Probes for a property stream first and loads it only when a form recognizes the data. With the
// stream at position 0 the probe works on the caller's own stream, and a false result sends
// LoadFromStream on to read the binary record there, so the probe must leave the position as it
// found it.
bool TBrowserItems::ReadAsPropertyStream(TStream &stream, const TGUID &interfaceId,
                                         std::int32_t databaseId)
{
    // The forms look for their data from the start of a stream: data further on are looked
    // at in a copy of their own.
    const std::int64_t position = stream.Position();
    // Declared outside the block below because data may point to it until the load ends.
    // Properties, created later, is destroyed before it.
    TMemoryStream rest;
    TStream *data = &stream;
    if (position > 0) {
        // With position 40 in a stream of 100 bytes, the 60 bytes left are copied and examined
        // from their own position 0.
        const std::int64_t left = stream.Size() - position;
        if (left <= 0)
            return false;
        rest.CopyFrom(stream, left);
        rest.SetPosition(0);
        // Copying moved the source forward. Going back lets the binary reader start at the record
        // when the probe fails; after a successful load from the copy the stream also stands here,
        // not behind the data.
        stream.SetPosition(position);
        data = &rest;
    }
    const TPropertyStreamClass *formClass = nullptr;
    if (!FindPropertyStreamClass(*data, QString(), formClass))
        return false;
    auto properties = CreatePropertyStreamFromStream(*data, QString(), false);
    LoadFromPropertyStream(*properties, interfaceId, databaseId);
    return true;
}

// The order of the reads is the format: nothing in the record names a value, so a read that is
// added, dropped or moved shifts everything after it. TimeView has no place in the record and
// keeps the value the item already has.
void TBrowserItem::LoadFromStream(TStream &stream, const TGUID &interfaceId,
                                  std::int32_t databaseId)
{
    const LegacyContext context{interfaceId, databaseId};
    std::int32_t version = 0;
    ReadVersion(stream, version, 3, QStringLiteral("элемент просмотра"));
    FieldName = ReadString(stream);
    FieldView = ReadByte(stream);
    DisplayName = ReadString(stream);
    ColumnName = ReadString(stream);
    DefaultValue = ReadString(stream);
    Required = ReadBoolean(stream);
    ReadOnly = ReadBoolean(stream);
    Visible = ReadBoolean(stream);
    // A version 1 record continues with ControlWidth right after Visible; version 2 inserts the
    // button text, and version 3 the text and then the number.
    if (version >= 2)
        ButtonText = ReadString(stream);
    if (version >= 3)
        ButtonData = ReadInteger(stream);
    ControlWidth = ReadInteger(stream);
    ControlHeight = ReadInteger(stream);
    ColumnWidth = ReadInteger(stream);
    ReadLinkVariant(stream, DefaultLink, context);
    // The links below are appended, so a second load into the same item would otherwise keep the
    // old ones.
    MultiLinks.clear();
    // Each link consumes bytes, so a stored count beyond the data ends in the read error.
    const std::int32_t linkCount = ReadInteger(stream);
    for (std::int32_t i = 0; i < linkCount; ++i) {
        TDatasetLinkVariant link;
        ReadLinkVariant(stream, link, context);
        MultiLinks.push_back(link);
    }
    FontName = ReadString(stream);
    FontSize = ReadInteger(stream);
    FontColor = ReadInteger(stream);
    FontStyle = ReadByte(stream);
    FontCharset = ReadByte(stream);
    Alignment = ReadByte(stream);
    EditMask = ReadString(stream);
    DisplayFormat = ReadString(stream);
    EditFormat = ReadString(stream);
    // The two flags have no field in the item, but their bytes must be consumed or RangeCheck
    // would be read from the wrong place. The same holds for the other reads below whose result is
    // dropped.
    ReadBoolean(stream);
    ReadBoolean(stream);
    RangeCheck = ReadBoolean(stream);
    MaxIntValue = ReadInteger(stream);
    MinIntValue = ReadInteger(stream);
    ReadBoolean(stream);
    MaxFloatValue = ReadDouble(stream);
    MinFloatValue = ReadDouble(stream);
    Precision = ReadInteger(stream);
    ReadString(stream);
    DateTimeStyle = ReadByte(stream);
    ValueChecked = ReadString(stream);
    ValueUnchecked = ReadString(stream);
    ComboInterfaceID = ReadGuid(stream);
    context.Complete(ComboInterfaceID);
    ComboDatabaseID = ReadInteger(stream);
    context.Complete(ComboDatabaseID);
    ComboDatasetID = ReadInteger(stream);
    ComboField = ReadString(stream);
    ReadStrings(stream, &ComboItems);
    RadioInterfaceID = ReadGuid(stream);
    context.Complete(RadioInterfaceID);
    RadioDatabaseID = ReadInteger(stream);
    context.Complete(RadioDatabaseID);
    RadioDatasetID = ReadInteger(stream);
    RadioItemsField = ReadString(stream);
    RadioValuesField = ReadString(stream);
    ReadInteger(stream);
    ReadStrings(stream, &RadioItems);
    ReadStrings(stream, &RadioValues);
    // Runs after both sources are read and completed, so the pick-list ids copied here already
    // have the document's ids filled in. The stored radio values are read in any case, to keep the
    // stream in step, and then overwritten. One field, or one list, serves as both the shown texts
    // and the stored values.
    if (FieldView == fvRadioList) {
        // The older drop-down list took its values from the pick-list source.
        RadioInterfaceID = ComboInterfaceID;
        RadioDatabaseID = ComboDatabaseID;
        RadioDatasetID = ComboDatasetID;
        RadioItemsField = ComboField;
        RadioValuesField = ComboField;
        RadioItems = ComboItems;
        RadioValues = ComboItems;
    }
    LookupInterfaceID = ReadGuid(stream);
    context.Complete(LookupInterfaceID);
    LookupDatabaseID = ReadInteger(stream);
    context.Complete(LookupDatabaseID);
    LookupDatasetID = ReadInteger(stream);
    LookupKeyField = ReadString(stream);
    LookupListField = ReadString(stream);
    LookupParams = ReadString(stream);
    DropDownAlign = ReadByte(stream);
    DropDownWidth = ReadInteger(stream);
    ImageCenter = ReadBoolean(stream);
    ImageStretch = ReadBoolean(stream);
    AutoDisplay = ReadBoolean(stream);
    MemoScrollBars = ReadByte(stream);
    MemoWordWrap = ReadBoolean(stream);
    RtfPlainText = ReadBoolean(stream);
    RtfHideScrollers = ReadBoolean(stream);
    BinaryBytePerRow = ReadInteger(stream);
    BinaryOptions = ReadByte(stream);
    SubStyle = ReadByte(stream);
    SubMode = ReadByte(stream);
}

// A version 1 definition ends with the expression, and FieldSize then keeps the value that the
// field was created with.
void TCalcField::LoadFromStream(TStream &stream)
{
    std::int32_t version = 0;
    ReadVersion(stream, version, 2, QStringLiteral("TCalcField"));
    FieldName = ReadString(stream);
    DataType = ReadByte(stream);
    Expression = ReadString(stream);
    if (version >= 2)
        FieldSize = ReadInteger(stream);
}

// The list is emptied before the header is read, so a failed load does not leave the former
// definitions. Each definition joins the list before its values are read: if the data end inside
// the second of three, two remain, the second partly filled.
void TCalcFields::LoadFromStream(TStream &stream)
{
    Clear();
    std::int32_t version = 0;
    ReadVersion(stream, version, 1, QStringLiteral("вычисляемые поля"));
    const std::int32_t count = ReadInteger(stream);
    for (std::int32_t i = 0; i < count; ++i)
        Add().LoadFromStream(stream);
}

// The property stream is tried first, and the binary record is read only when there is none. Clear
// leaves the calculated fields alone, so an error among the items leaves the former calculated
// fields in place.
void TBrowserItems::LoadFromStream(TStream &stream, const TGUID &interfaceId,
                                   std::int32_t databaseId)
{
    if (ReadAsPropertyStream(stream, interfaceId, databaseId))
        return;
    Clear();
    std::int32_t version = 0;
    ReadVersion(stream, version, 1, QStringLiteral("элементы просмотра"));
    const std::int32_t count = ReadInteger(stream);
    for (std::int32_t i = 0; i < count; ++i)
        Add().LoadFromStream(stream, interfaceId, databaseId);
    // The calculated fields follow the last item without a marker, so they can be found only after
    // all the items have been read to their end.
    calcFields->LoadFromStream(stream);
}
