// The browser items in a property stream: the list's "Count" and "Item_<i>" sections, the
// item keys in their writing order, the links and the calculated fields.

#include "library/browsers/items/BrowserItems.h"
#include "library/browsers/items/IndexedSections.h"
#include "library/browsers/items/SectionScope.h"
#include "library/core/streams/PropertyHelpers.h"

namespace {

// Shared by the items, the calculated fields and the links. The three counts do not collide
// because the latter two are kept in sections of their own.
const QString CountKey = QStringLiteral("Count");

// A list is left out when it is empty, as any value equal to its default.
void SaveStrings(TPropertyStream &s, const QString &name, const QStringList &lines)
{
    if (!lines.isEmpty())
        WritePropertyStrings(s, name, &lines);
}

// Writes the links as MultiLink_0, MultiLink_1 and so on inside one section. An empty list writes
// no section at all, which LoadMultiLinks reads back as an empty list.
void SaveMultiLinks(TPropertyStream &s, const TDatasetLinkVariants &links)
{
    if (links.empty())
        return;
    SectionScope section(s, QStringLiteral("MultiLinks"), SectionScope::Write);
    s.WriteInteger(CountKey, std::int32_t(links.size()), 0);
    for (std::size_t i = 0; i < links.size(); ++i) {
        // The scope lasts for one pass of the loop, so each link's section ends before the next
        // one opens, and all of them lie side by side under MultiLinks.
        SectionScope link(s, QStringLiteral("MultiLink_%1").arg(i), SectionScope::Write);
        SaveLinkVariant(s, links[i]);
    }
}

// As long as the highest stored link below "Count"; a missing section leaves its link zero.
// Damaged data with more gaps than links keep only their links, in order, so that a stored
// index alone never decides how much is allocated.
void LoadMultiLinks(TPropertyStream &s, TDatasetLinkVariants &links)
{
    // Cleared before the section is looked for, so that a document without links also removes the
    // links the item had.
    links.clear();
    SectionScope section(s, QStringLiteral("MultiLinks"), SectionScope::Read);
    if (!section.IsOpen())
        return;
    const std::int32_t count = s.ReadInteger(CountKey, 0);
    const QString prefix = QStringLiteral("MultiLink_");
    std::vector<int> present = IndexedSections(s, prefix, count);
    // Sections that cannot be opened are dropped before the length is worked out; otherwise an
    // unreadable last section would still lengthen the list.
    std::erase_if(present, [&](int index) {
        SectionScope link(s, prefix + QString::number(index), SectionScope::Read);
        return !link.IsOpen();
    });
    if (present.empty())
        return;
    // The last index is taken as the highest, so the indexes must be in ascending order.
    const std::size_t length = std::size_t(present.back()) + 1;
    // Gaps are kept while the list is at most twice as long as the number of links found. Sections
    // 0, 1 and 3 give length 4, within the limit of 6, so link 2 stays at its defaults. Sections 0
    // and 1000000 give length 1000001, over the limit of 4, so just two links are made and the
    // second moves to index 1.
    const bool keepGaps = length <= 2 * present.size();
    links.resize(keepGaps ? length : present.size());
    for (std::size_t i = 0; i < present.size(); ++i) {
        SectionScope link(s, prefix + QString::number(present[i]), SectionScope::Read);
        // With gaps kept, a link goes to its stored index; otherwise it goes to its rank among the
        // sections found. Both lie inside the length set above.
        LoadLinkVariant(s, links[keepGaps ? std::size_t(present[i]) : i]);
    }
}

} // namespace

// The last argument of most writes is the default, and a value equal to it is left out of the
// stream. LoadFromPropertyStream must therefore name the same default for the same key: a
// ControlWidth of 150 is not stored and comes back as 150 only because the reader also says 150.
// Changing a default on one side alters items silently, and changing it on both sides alters the
// documents already stored without the key.
void TBrowserItem::SaveToPropertyStream(TPropertyStream &s) const
{
    s.WriteString(QStringLiteral("FieldName"), FieldName, QString());
    WritePropertyByte(s, QStringLiteral("FieldView"), FieldView, fvString);
    s.WriteString(QStringLiteral("DisplayName"), DisplayName, QString());
    s.WriteString(QStringLiteral("ColumnName"), ColumnName, QString());
    s.WriteString(QStringLiteral("DefaultValue"), DefaultValue, QString());
    s.WriteBoolean(QStringLiteral("Required"), Required, false);
    s.WriteBoolean(QStringLiteral("ReadOnly"), ReadOnly, false);
    s.WriteBoolean(QStringLiteral("Visible"), Visible, true);
    s.WriteString(QStringLiteral("ButtonText"), ButtonText, QString());
    s.WriteInteger(QStringLiteral("ButtonData"), ButtonData, 0);
    s.WriteInteger(QStringLiteral("ControlWidth"), ControlWidth, 150);
    s.WriteInteger(QStringLiteral("ControlHeight"), ControlHeight, 150);
    s.WriteInteger(QStringLiteral("ColumnWidth"), ColumnWidth, 80);
    {
        // The block ends the scope before the next key is written. Without it the links and all
        // the following keys would land inside DefaultLink, where the reader does not look for
        // them.
        SectionScope link(s, QStringLiteral("DefaultLink"), SectionScope::Write);
        SaveLinkVariant(s, DefaultLink);
    }
    SaveMultiLinks(s, MultiLinks);
    s.WriteString(QStringLiteral("FontName"), FontName, QString());
    s.WriteInteger(QStringLiteral("FontSize"), FontSize, 0);
    s.WriteInteger(QStringLiteral("FontColor"), FontColor, -1);
    WritePropertyByte(s, QStringLiteral("FontStyle"), FontStyle, 0);
    WritePropertyByte(s, QStringLiteral("FontCharset"), FontCharset, 1);
    WritePropertyByte(s, QStringLiteral("Alignment"), Alignment, 0);
    s.WriteString(QStringLiteral("EditMask"), EditMask, QString());
    s.WriteString(QStringLiteral("DisplayFormat"), DisplayFormat, QString());
    s.WriteString(QStringLiteral("EditFormat"), EditFormat, QString());
    s.WriteBoolean(QStringLiteral("RangeCheck"), RangeCheck, false);
    s.WriteInteger(QStringLiteral("MaxIntValue"), MaxIntValue, 0);
    s.WriteInteger(QStringLiteral("MinIntValue"), MinIntValue, 0);
    WritePropertyFloat(s, QStringLiteral("MaxFloatValue"), MaxFloatValue, 0);
    WritePropertyFloat(s, QStringLiteral("MinFloatValue"), MinFloatValue, 0);
    s.WriteInteger(QStringLiteral("Precision"), Precision, 15);
    WritePropertyByte(s, QStringLiteral("DateTimeStyle"), DateTimeStyle, 0);
    WritePropertyByte(s, QStringLiteral("TimeView"), TimeView, 1);
    s.WriteString(QStringLiteral("ValueChecked"), ValueChecked, QString());
    s.WriteString(QStringLiteral("ValueUnchecked"), ValueUnchecked, QString());
    // The interface ids are written without a default argument, unlike the numbers and strings
    // around them.
    s.WriteGUID(QStringLiteral("ComboInterfaceID"), ComboInterfaceID);
    s.WriteInteger(QStringLiteral("ComboDatabaseID"), ComboDatabaseID, 0);
    s.WriteInteger(QStringLiteral("ComboDatasetID"), ComboDatasetID, 0);
    s.WriteString(QStringLiteral("ComboField"), ComboField, QString());
    // An empty list leaves no key, and the reader relies on that when it chooses between
    // ComboItems and the older ListItems.
    SaveStrings(s, QStringLiteral("ComboItems"), ComboItems);
    s.WriteGUID(QStringLiteral("RadioInterfaceID"), RadioInterfaceID);
    s.WriteInteger(QStringLiteral("RadioDatabaseID"), RadioDatabaseID, 0);
    s.WriteInteger(QStringLiteral("RadioDatasetID"), RadioDatasetID, 0);
    s.WriteString(QStringLiteral("RadioItemsField"), RadioItemsField, QString());
    s.WriteString(QStringLiteral("RadioValuesField"), RadioValuesField, QString());
    SaveStrings(s, QStringLiteral("RadioItems"), RadioItems);
    SaveStrings(s, QStringLiteral("RadioValues"), RadioValues);
    s.WriteGUID(QStringLiteral("LookupInterfaceID"), LookupInterfaceID);
    s.WriteInteger(QStringLiteral("LookupDatabaseID"), LookupDatabaseID, 0);
    s.WriteInteger(QStringLiteral("LookupDatasetID"), LookupDatasetID, 0);
    s.WriteString(QStringLiteral("LookupKeyField"), LookupKeyField, QString());
    s.WriteString(QStringLiteral("LookupListField"), LookupListField, QString());
    s.WriteString(QStringLiteral("LookupParams"), LookupParams, QString());
    WritePropertyByte(s, QStringLiteral("DropDownAlign"), DropDownAlign, 0);
    s.WriteInteger(QStringLiteral("DropDownWidth"), DropDownWidth, 0);
    s.WriteBoolean(QStringLiteral("ImageCenter"), ImageCenter, true);
    s.WriteBoolean(QStringLiteral("ImageStretch"), ImageStretch, false);
    s.WriteBoolean(QStringLiteral("AutoDisplay"), AutoDisplay, true);
    WritePropertyByte(s, QStringLiteral("MemoScrollBars"), MemoScrollBars, 3);
    s.WriteBoolean(QStringLiteral("MemoWordWrap"), MemoWordWrap, false);
    s.WriteBoolean(QStringLiteral("RtfPlainText"), RtfPlainText, false);
    s.WriteBoolean(QStringLiteral("RtfHideScrollers"), RtfHideScrollers, true);
    s.WriteInteger(QStringLiteral("BinaryBytePerRow"), BinaryBytePerRow, 16);
    WritePropertyByte(s, QStringLiteral("BinaryOptions"), BinaryOptions, 7);
    WritePropertyByte(s, QStringLiteral("SubStyle"), SubStyle, 0);
    WritePropertyByte(s, QStringLiteral("SubMode"), SubMode, 0);
}

// Keys are looked up by name, so a missing number, flag or string simply takes its default and no
// version number is needed. The two ids are accepted but not used: sources stored empty stay empty
// here, whereas the binary form completes them with the document's ids.
void TBrowserItem::LoadFromPropertyStream(TPropertyStream &s, const TGUID &, std::int32_t)
{
    FieldName = s.ReadString(QStringLiteral("FieldName"), QString());
    FieldView = ReadPropertyByte(s, QStringLiteral("FieldView"), fvString);
    DisplayName = s.ReadString(QStringLiteral("DisplayName"), QString());
    ColumnName = s.ReadString(QStringLiteral("ColumnName"), QString());
    DefaultValue = s.ReadString(QStringLiteral("DefaultValue"), QString());
    Required = s.ReadBoolean(QStringLiteral("Required"), false);
    ReadOnly = s.ReadBoolean(QStringLiteral("ReadOnly"), false);
    Visible = s.ReadBoolean(QStringLiteral("Visible"), true);
    ButtonText = s.ReadString(QStringLiteral("ButtonText"), QString());
    ButtonData = s.ReadInteger(QStringLiteral("ButtonData"), 0);
    ControlWidth = s.ReadInteger(QStringLiteral("ControlWidth"), 150);
    ControlHeight = s.ReadInteger(QStringLiteral("ControlHeight"), 150);
    ColumnWidth = s.ReadInteger(QStringLiteral("ColumnWidth"), 80);
    {
        // When the section is missing, DefaultLink is left as it was and not reset; for an item
        // just made by Add that is its initial state. The block closes the section so that the
        // keys below are again read from the item's own section.
        SectionScope link(s, QStringLiteral("DefaultLink"), SectionScope::Read);
        if (link.IsOpen())
            LoadLinkVariant(s, DefaultLink);
    }
    LoadMultiLinks(s, MultiLinks);
    FontName = s.ReadString(QStringLiteral("FontName"), QString());
    FontSize = s.ReadInteger(QStringLiteral("FontSize"), 0);
    FontColor = s.ReadInteger(QStringLiteral("FontColor"), -1);
    FontStyle = ReadPropertyByte(s, QStringLiteral("FontStyle"), 0);
    FontCharset = ReadPropertyByte(s, QStringLiteral("FontCharset"), 1);
    Alignment = ReadPropertyByte(s, QStringLiteral("Alignment"), 0);
    EditMask = s.ReadString(QStringLiteral("EditMask"), QString());
    DisplayFormat = s.ReadString(QStringLiteral("DisplayFormat"), QString());
    EditFormat = s.ReadString(QStringLiteral("EditFormat"), QString());
    RangeCheck = s.ReadBoolean(QStringLiteral("RangeCheck"), false);
    MaxIntValue = s.ReadInteger(QStringLiteral("MaxIntValue"), 0);
    MinIntValue = s.ReadInteger(QStringLiteral("MinIntValue"), 0);
    MaxFloatValue = s.ReadFloat(QStringLiteral("MaxFloatValue"), 0);
    MinFloatValue = s.ReadFloat(QStringLiteral("MinFloatValue"), 0);
    Precision = s.ReadInteger(QStringLiteral("Precision"), 15);
    DateTimeStyle = ReadPropertyByte(s, QStringLiteral("DateTimeStyle"), 0);
    TimeView = ReadPropertyByte(s, QStringLiteral("TimeView"), 1);
    ValueChecked = s.ReadString(QStringLiteral("ValueChecked"), QString());
    ValueUnchecked = s.ReadString(QStringLiteral("ValueUnchecked"), QString());
    // Older documents name the pick-list source "List..."; the Combo keys win.
    if (!s.ReadGUID(QStringLiteral("ComboInterfaceID"), ComboInterfaceID))
        s.ReadGUID(QStringLiteral("ListInterfaceID"), ComboInterfaceID);
    // The older key is read first and its result becomes the default for the newer one. With only
    // ListDatabaseID = 4 stored the result is 4; with ComboDatabaseID = 9 stored as well it is 9;
    // with neither it is 0. The dataset id and the field name work the same way.
    ComboDatabaseID = s.ReadInteger(QStringLiteral("ComboDatabaseID"),
                                    s.ReadInteger(QStringLiteral("ListDatabaseID"), 0));
    ComboDatasetID = s.ReadInteger(QStringLiteral("ComboDatasetID"),
                                   s.ReadInteger(QStringLiteral("ListDatasetID"), 0));
    ComboField = s.ReadString(QStringLiteral("ComboField"),
                              s.ReadString(QStringLiteral("ListField"), QString()));
    ReadPropertyStrings(s, QStringLiteral("ComboItems"), &ComboItems);
    // SaveStrings never writes an empty list, so an empty result is taken to mean that the newer
    // key is absent, and only then is the older one tried.
    if (ComboItems.isEmpty())
        ReadPropertyStrings(s, QStringLiteral("ListItems"), &ComboItems);
    s.ReadGUID(QStringLiteral("RadioInterfaceID"), RadioInterfaceID);
    RadioDatabaseID = s.ReadInteger(QStringLiteral("RadioDatabaseID"), 0);
    RadioDatasetID = s.ReadInteger(QStringLiteral("RadioDatasetID"), 0);
    RadioItemsField = s.ReadString(QStringLiteral("RadioItemsField"), QString());
    RadioValuesField = s.ReadString(QStringLiteral("RadioValuesField"), QString());
    ReadPropertyStrings(s, QStringLiteral("RadioItems"), &RadioItems);
    ReadPropertyStrings(s, QStringLiteral("RadioValues"), &RadioValues);
    s.ReadGUID(QStringLiteral("LookupInterfaceID"), LookupInterfaceID);
    LookupDatabaseID = s.ReadInteger(QStringLiteral("LookupDatabaseID"), 0);
    LookupDatasetID = s.ReadInteger(QStringLiteral("LookupDatasetID"), 0);
    LookupKeyField = s.ReadString(QStringLiteral("LookupKeyField"), QString());
    LookupListField = s.ReadString(QStringLiteral("LookupListField"), QString());
    LookupParams = s.ReadString(QStringLiteral("LookupParams"), QString());
    DropDownAlign = ReadPropertyByte(s, QStringLiteral("DropDownAlign"), 0);
    DropDownWidth = s.ReadInteger(QStringLiteral("DropDownWidth"), 0);
    ImageCenter = s.ReadBoolean(QStringLiteral("ImageCenter"), true);
    ImageStretch = s.ReadBoolean(QStringLiteral("ImageStretch"), false);
    AutoDisplay = s.ReadBoolean(QStringLiteral("AutoDisplay"), true);
    MemoScrollBars = ReadPropertyByte(s, QStringLiteral("MemoScrollBars"), 3);
    MemoWordWrap = s.ReadBoolean(QStringLiteral("MemoWordWrap"), false);
    RtfPlainText = s.ReadBoolean(QStringLiteral("RtfPlainText"), false);
    RtfHideScrollers = s.ReadBoolean(QStringLiteral("RtfHideScrollers"), true);
    BinaryBytePerRow = s.ReadInteger(QStringLiteral("BinaryBytePerRow"), 16);
    BinaryOptions = ReadPropertyByte(s, QStringLiteral("BinaryOptions"), 7);
    SubStyle = ReadPropertyByte(s, QStringLiteral("SubStyle"), 0);
    SubMode = ReadPropertyByte(s, QStringLiteral("SubMode"), 0);
}

// Writes into whatever section is open, so the caller must have opened the definition's own
// section first. The defaults, 1 for DataType and 0 for FieldSize, have to match those in
// LoadFromPropertyStream below.
void TCalcField::SaveToPropertyStream(TPropertyStream &s) const
{
    s.WriteString(QStringLiteral("FieldName"), FieldName, QString());
    WritePropertyByte(s, QStringLiteral("DataType"), DataType, 1);
    s.WriteString(QStringLiteral("Expression"), Expression, QString());
    s.WriteInteger(QStringLiteral("FieldSize"), FieldSize, 0);
}

// Sets all four values, falling back to the defaults, so nothing of the field's former definition
// survives.
void TCalcField::LoadFromPropertyStream(TPropertyStream &s)
{
    FieldName = s.ReadString(QStringLiteral("FieldName"), QString());
    DataType = ReadPropertyByte(s, QStringLiteral("DataType"), 1);
    Expression = s.ReadString(QStringLiteral("Expression"), QString());
    FieldSize = s.ReadInteger(QStringLiteral("FieldSize"), 0);
}

// Numbers the definitions from 0 without gaps, following the order of the list. The count and the
// sections go into the current section, which TBrowserItems opens as CalcFields to keep this count
// apart from that of the items.
void TCalcFields::SaveToPropertyStream(TPropertyStream &s) const
{
    s.WriteInteger(CountKey, GetCount(), 0);
    for (int i = 0; i < GetCount(); ++i) {
        SectionScope field(s, QStringLiteral("CalcField_%1").arg(i), SectionScope::Write);
        items[std::size_t(i)]->SaveToPropertyStream(s);
    }
}

void TCalcFields::LoadFromPropertyStream(TPropertyStream &s)
{
    Clear();
    const QString prefix = QStringLiteral("CalcField_");
    // The count is read once, before any definition's section is opened, while the list's own
    // section is still current. Missing definitions are skipped and the rest move up: CalcField_0
    // and CalcField_2 become entries 0 and 1, unlike the links of an item, which may keep their
    // gaps.
    for (int index : IndexedSections(s, prefix, s.ReadInteger(CountKey, 0))) {
        SectionScope section(s, prefix + QString::number(index), SectionScope::Read);
        if (!section.IsOpen())
            continue;
        // The definition is added before it is read, so on failure the entry to take back is the
        // last one. Deleting it frees the object behind this reference, which must not be used
        // after the catch. Only errors derived from std::exception are absorbed; others end the
        // load.
        TCalcField &field = Add();
        try {
            field.LoadFromPropertyStream(s);
        } catch (const std::exception &) {
            // One unreadable definition does not stop the load.
            Delete(GetCount() - 1);
        }
    }
}

// Writes the count and one section per item at the current level, then the calculated fields in a
// section beside them. The list is not changed, and the items get consecutive numbers whatever
// gaps the document they came from had.
void TBrowserItems::SaveToPropertyStream(TPropertyStream &s) const
{
    s.WriteInteger(CountKey, GetCount(), 0);
    for (int i = 0; i < GetCount(); ++i) {
        SectionScope item(s, QStringLiteral("Item_%1").arg(i), SectionScope::Write);
        items[std::size_t(i)]->SaveToPropertyStream(s);
    }
    // Opened after the loop, when the last item's scope has ended, so that CalcFields lies beside
    // the items and not inside one. It is opened even when there are no calculated fields.
    SectionScope calc(s, QStringLiteral("CalcFields"), SectionScope::Write);
    calcFields->SaveToPropertyStream(s);
}

// Replaces both the items and the calculated fields. The ids are only handed on to the items.
// ReadAsPropertyStream also ends here, so documents that hold a property stream in place of the
// binary record load by the same rules.
void TBrowserItems::LoadFromPropertyStream(TPropertyStream &s, const TGUID &interfaceId,
                                           std::int32_t databaseId)
{
    Clear();
    const QString prefix = QStringLiteral("Item_");
    // The order follows the stored indexes, and missing items leave no hole: Item_0 and Item_3
    // become items 0 and 1.
    for (int index : IndexedSections(s, prefix, s.ReadInteger(CountKey, 0))) {
        SectionScope section(s, prefix + QString::number(index), SectionScope::Read);
        if (!section.IsOpen())
            continue;
        // Added first and then filled; when reading fails, the half-filled item is the last one
        // and is removed, and the loop goes on with the next section.
        TBrowserItem &item = Add();
        try {
            item.LoadFromPropertyStream(s, interfaceId, databaseId);
        } catch (const std::exception &) {
            // One unreadable item does not stop the load.
            Delete(GetCount() - 1);
        }
    }
    // Clear above removes only the items. Without this line a document that has no CalcFields
    // section would leave the former calculated fields in the list, since the call below, which
    // clears them too, is then skipped.
    calcFields->Clear();
    SectionScope calc(s, QStringLiteral("CalcFields"), SectionScope::Read);
    if (calc.IsOpen())
        calcFields->LoadFromPropertyStream(s);
}
