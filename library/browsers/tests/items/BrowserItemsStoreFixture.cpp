/*
 * Helps tests store browser items in property streams and read them back. StoredForms registers
 * the stream forms, WrittenBytes writes one of them into memory, and ReadStream opens such bytes
 * and finds out their form. FillEveryProperty and StoredProperties serve the comparison: the first
 * sets up an item, the second turns it into text lines. A new stored property has to be added to
 * both, or a round trip would not notice its loss.
 */
#include "BrowserItemsStoreFixture.h"

#include "library/core/streams/PropertyStreamFactories.h"
#include "library/core/streams/PropertyStreamBinary.h"
#include "library/core/streams/PropertyStreamOld.h"
#include "library/core/streams/PropertyStreamXml.h"
#include "platform/com/streams/MemoryStream.h"

// The order counts for callers that take just one form: front() is the old form. The pointers
// refer to the class objects of the forms, so the caller does not own them.
std::vector<const TPropertyStreamClass *> StoredForms()
{
    const std::vector<const TPropertyStreamClass *> forms{
        &TPropertyStreamOld::Class(), &TPropertyStreamBinary::Class(), &TPropertyStreamXML::Class()};
    // Reading detects the form among the registered ones.
    for (const TPropertyStreamClass *form : forms)
        RegisterPropertyStreamClass(*form);
    return forms;
}

QByteArray WrittenBytes(const TPropertyStreamClass &form,
                        const std::function<void(TPropertyStream &)> &write)
{
    TMemoryStream memory;
    {
        // Naming the form decides how the bytes are written; ReadStream names none and has it
        // detected. The stream lives in this inner block so that it is destroyed before the bytes
        // are taken from memory.
        auto stream = CreatePropertyStreamFromStream(memory, QString(), false, &form);
        write(*stream);
        // Comes after the last write, so write must not complete the stream itself.
        stream->Complete();
    }
    return memory.Bytes();
}

// Members are initialized in the order of their declaration, memory before stream, so *memory is
// ready when the stream is made over it. Destruction runs the other way and the stream goes first.
// Swapping the two in the class would break both.
ReadStream::ReadStream(const QByteArray &bytes)
    : memory(std::make_unique<TMemoryStream>(bytes)),
      stream(CreatePropertyStreamFromStream(*memory, QString(), false))
{
}

// Defined here, where the stream headers are included, because unique_ptr needs the complete types
// to delete them.
ReadStream::~ReadStream() = default;

void FillEveryProperty(TBrowserItem &i)
{
    // The bytes in g2 and g3 are all different, so a mistake in byte order changes their text. In
    // g1 each part repeats one byte, which would hide such a mistake within a part.
    const TGUID g1 = GUIDLiteral("{11111111-2222-3333-4444-555555555555}");
    const TGUID g2 = GUIDLiteral("{A1A2A3A4-B1B2-C1C2-D1D2-E1E2E3E4E5E6}");
    const TGUID g3 = GUIDLiteral("{0F0E0D0C-0B0A-0908-0706-050403020100}");
    i.FieldName = "ROAD_ID";
    i.FieldView = fvLink;
    i.DisplayName = "Дорога";
    i.ColumnName = "Колонка";
    i.DefaultValue = "1+1";
    i.Required = true;
    i.ReadOnly = true;
    i.Visible = false;
    i.ButtonText = "Кнопка";
    i.ButtonData = 77;
    i.ControlWidth = 10;
    i.ControlHeight = 20;
    i.ColumnWidth = 30;
    // Links are filled by position, so a member inserted into TDatasetLinkVariant would shift the
    // values after it.
    i.DefaultLink = {"", g1, 0, 0, "ID", "A=1", 5, "M", "D"};
    // Two links show that order and count are kept. The second has an empty GUID and ids of -1, so
    // negative ids have to survive storing too.
    i.MultiLinks = {{"X>1", g2, 3, 4, "F1", "", 0, "", ""}, {"X<1", {}, -1, -1, "", "", 0, "", ""}};
    i.FontName = "Arial";
    i.FontSize = 12;
    i.FontColor = 0xFF00;
    // Bits 0, 1 and 3 are set and bit 2 is clear; StoredProperties prints this as 11.
    i.FontStyle = 0b1011;
    i.FontCharset = 204;
    i.Alignment = 2;
    i.EditMask = "000";
    i.DisplayFormat = "0.00";
    i.EditFormat = "0.0";
    i.RangeCheck = true;
    i.MaxIntValue = 100;
    i.MinIntValue = -100;
    i.MaxFloatValue = 2.5;
    // Both float limits, 2.5 and -0.125, are exact in binary, so they can be compared without a
    // tolerance.
    i.MinFloatValue = -0.125;
    i.Precision = 7;
    i.DateTimeStyle = 2;
    i.TimeView = 0;
    i.ValueChecked = "Да;1";
    i.ValueUnchecked = "Нет;0";
    i.ComboInterfaceID = g2;
    // The database and dataset ids of the combo, radio and lookup groups run from 2 to 7 without a
    // repeat, so a mix-up between the groups shows.
    i.ComboDatabaseID = 2;
    i.ComboDatasetID = 3;
    i.ComboField = "NAME";
    // The blank entry and the unsorted order must both be kept by storing; sorting belongs to
    // GetComboValues.
    i.ComboItems = {"b", "", "a"};
    i.RadioInterfaceID = g3;
    i.RadioDatabaseID = 4;
    i.RadioDatasetID = 5;
    i.RadioItemsField = "TXT";
    i.RadioValuesField = "VAL";
    i.RadioItems = {"один", "два"};
    i.RadioValues = {"1", "2"};
    i.LookupInterfaceID = g1;
    i.LookupDatabaseID = 6;
    i.LookupDatasetID = 7;
    i.LookupKeyField = "K";
    i.LookupListField = "L1;L2";
    i.LookupParams = "P";
    i.DropDownAlign = 1;
    i.DropDownWidth = 200;
    i.ImageCenter = false;
    i.ImageStretch = true;
    i.AutoDisplay = false;
    i.MemoScrollBars = 0;
    i.MemoWordWrap = true;
    i.RtfPlainText = true;
    i.RtfHideScrollers = false;
    i.BinaryBytePerRow = 8;
    i.BinaryOptions = 2;
    i.SubStyle = 9;
    i.SubMode = 4;
}

namespace {

// Empty parts still get their bar, so each part keeps its place: the second link above ends in
// "|-1|-1|||0||".
QString LinkText(const TDatasetLinkVariant &l)
{
    return QStringList{l.Condition, GUIDToString(l.LinkInterfaceID),
                       QString::number(l.LinkDatabaseID), QString::number(l.LinkDatasetID),
                       l.LinkField, l.LinkFilter, QString::number(l.InterDatasetID),
                       l.InterMasterField, l.InterDetailField}
        .join('|');
}

} // namespace

QStringList StoredProperties(const TBrowserItem &i)
{
    QStringList links;
    for (const TDatasetLinkVariant &link : i.MultiLinks)
        links << LinkText(link);
    // Whole numbers up to 2^53 pass through double unchanged, and 17 significant digits are enough
    // to tell any two different doubles apart.
    auto n = [](double v) { return QString::number(v, 'g', 17); };
    auto b = [](bool v) { return QString(v ? "true" : "false"); };
    // Each line starts with the property's name, so a failed comparison shows which one differs.
    // Lists are joined with bars: b, blank, a becomes "ComboItems=b||a".
    return {
        "FieldName=" + i.FieldName, "FieldView=" + n(i.FieldView),
        "DisplayName=" + i.DisplayName, "ColumnName=" + i.ColumnName,
        "DefaultValue=" + i.DefaultValue, "Required=" + b(i.Required),
        "ReadOnly=" + b(i.ReadOnly), "Visible=" + b(i.Visible), "ButtonText=" + i.ButtonText,
        "ButtonData=" + n(i.ButtonData), "ControlWidth=" + n(i.ControlWidth),
        "ControlHeight=" + n(i.ControlHeight), "ColumnWidth=" + n(i.ColumnWidth),
        "DefaultLink=" + LinkText(i.DefaultLink), "MultiLinks=" + links.join(" / "),
        "FontName=" + i.FontName, "FontSize=" + n(i.FontSize), "FontColor=" + n(i.FontColor),
        "FontStyle=" + n(i.FontStyle), "FontCharset=" + n(i.FontCharset),
        "Alignment=" + n(i.Alignment), "EditMask=" + i.EditMask,
        "DisplayFormat=" + i.DisplayFormat, "EditFormat=" + i.EditFormat,
        "RangeCheck=" + b(i.RangeCheck), "MaxIntValue=" + n(i.MaxIntValue),
        "MinIntValue=" + n(i.MinIntValue), "MaxFloatValue=" + n(i.MaxFloatValue),
        "MinFloatValue=" + n(i.MinFloatValue), "Precision=" + n(i.Precision),
        "DateTimeStyle=" + n(i.DateTimeStyle), "TimeView=" + n(i.TimeView),
        "ValueChecked=" + i.ValueChecked, "ValueUnchecked=" + i.ValueUnchecked,
        "ComboInterfaceID=" + GUIDToString(i.ComboInterfaceID),
        "ComboDatabaseID=" + n(i.ComboDatabaseID), "ComboDatasetID=" + n(i.ComboDatasetID),
        "ComboField=" + i.ComboField, "ComboItems=" + i.ComboItems.join('|'),
        "RadioInterfaceID=" + GUIDToString(i.RadioInterfaceID),
        "RadioDatabaseID=" + n(i.RadioDatabaseID), "RadioDatasetID=" + n(i.RadioDatasetID),
        "RadioItemsField=" + i.RadioItemsField, "RadioValuesField=" + i.RadioValuesField,
        "RadioItems=" + i.RadioItems.join('|'), "RadioValues=" + i.RadioValues.join('|'),
        "LookupInterfaceID=" + GUIDToString(i.LookupInterfaceID),
        "LookupDatabaseID=" + n(i.LookupDatabaseID), "LookupDatasetID=" + n(i.LookupDatasetID),
        "LookupKeyField=" + i.LookupKeyField, "LookupListField=" + i.LookupListField,
        "LookupParams=" + i.LookupParams, "DropDownAlign=" + n(i.DropDownAlign),
        "DropDownWidth=" + n(i.DropDownWidth), "ImageCenter=" + b(i.ImageCenter),
        "ImageStretch=" + b(i.ImageStretch), "AutoDisplay=" + b(i.AutoDisplay),
        "MemoScrollBars=" + n(i.MemoScrollBars), "MemoWordWrap=" + b(i.MemoWordWrap),
        "RtfPlainText=" + b(i.RtfPlainText), "RtfHideScrollers=" + b(i.RtfHideScrollers),
        "BinaryBytePerRow=" + n(i.BinaryBytePerRow), "BinaryOptions=" + n(i.BinaryOptions),
        "SubStyle=" + n(i.SubStyle), "SubMode=" + n(i.SubMode),
    };
}
