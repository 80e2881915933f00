/*
 * Lets automation callers open a browser item's dialog and read and change its properties. Each
 * call hands a small lambda to Get or Set, which finds the item afresh and runs the lambda only if
 * the item still exists. The object keeps no property values of its own, so a change is made on
 * the item itself and the next read shows it. Plain properties pass straight through; byte-coded
 * ones are cast, GUIDs and string lists are converted to and from text, and three flags share one
 * byte. The setters do not compare one property with another.
 */
#include "library/browsers/automation/CBrowserItem.h"

#include "library/browsers/automation/AutomationTexts.h"
#include "library/browsers/items/BrowserItem.h"

namespace {

void SetBit(std::uint8_t &bits, std::uint8_t bit, bool on)
{
    // Both branches leave the other bits alone: 5 with bit 2 on gives 7, and 7 with bit 4 off
    // gives 3. The casts are needed because the operators work on int.
    bits = on ? std::uint8_t(bits | bit) : std::uint8_t(bits & ~bit);
}

} // namespace

// The item is handed to the base class, and Item() gets it back through Object(); this class keeps
// no second pointer that would have to be cleared.
TCBrowserItem::TCBrowserItem(TBrowserItem *item) : TComAutoObject(item) {}

TBrowserItem *TCBrowserItem::Item() const
{
    // The cast is not checked at run time. It holds because the constructor accepts nothing but a
    // TBrowserItem, and a null pointer stays null through it.
    return static_cast<TBrowserItem *>(Object());
}

void TCBrowserItem::Edit()
{
    // The lambda drops whatever the item's Edit returns, so a caller cannot learn from this call
    // how the dialog ended. With the item gone, no dialog is opened.
    Set([](TBrowserItem &i) { i.Edit(nullptr); });
}

QString TCBrowserItem::GetFieldName()
{
    // The result type has to be named, since it cannot be deduced from the lambda. An empty answer
    // means either an empty name or an item that is gone; callers cannot tell the two apart.
    return Get<QString>([](TBrowserItem &i) { return i.FieldName; });
}

void TCBrowserItem::SetFieldName(const QString &Value)
{
    // The lambda holds Value by reference, so it may run only during this call and must not be
    // kept for later.
    Set([&](TBrowserItem &i) { i.FieldName = Value; });
}

int TCBrowserItem::GetFieldView()
{
    // The stored byte is widened to int, so a value that was cut on the way in is read back in its
    // cut form.
    return Get<int>([](TBrowserItem &i) { return int(i.FieldView); });
}

void TCBrowserItem::SetFieldView(int Value)
{
    // The cast keeps the low eight bits and raises no error: 300 is stored as 44, and -1 as 255.
    Set([&](TBrowserItem &i) { i.FieldView = std::uint8_t(Value); });
}

QString TCBrowserItem::GetDisplayName()
{
    return Get<QString>([](TBrowserItem &i) { return i.DisplayName; });
}

void TCBrowserItem::SetDisplayName(const QString &Value)
{
    Set([&](TBrowserItem &i) { i.DisplayName = Value; });
}

QString TCBrowserItem::GetDefaultValue()
{
    return Get<QString>([](TBrowserItem &i) { return i.DefaultValue; });
}

void TCBrowserItem::SetDefaultValue(const QString &Value)
{
    Set([&](TBrowserItem &i) { i.DefaultValue = Value; });
}

bool TCBrowserItem::GetRequired()
{
    // A missing item answers false, which reads the same as a field that is not required.
    return Get<bool>([](TBrowserItem &i) { return i.Required; });
}

void TCBrowserItem::SetRequired(bool Value)
{
    Set([&](TBrowserItem &i) { i.Required = Value; });
}

bool TCBrowserItem::GetReadOnly()
{
    return Get<bool>([](TBrowserItem &i) { return i.ReadOnly; });
}

void TCBrowserItem::SetReadOnly(bool Value)
{
    // Changes this flag alone; Required and Visible keep their values, so a field can be both
    // required and read-only.
    Set([&](TBrowserItem &i) { i.ReadOnly = Value; });
}

bool TCBrowserItem::GetVisible()
{
    return Get<bool>([](TBrowserItem &i) { return i.Visible; });
}

void TCBrowserItem::SetVisible(bool Value)
{
    Set([&](TBrowserItem &i) { i.Visible = Value; });
}

QString TCBrowserItem::GetColumnName()
{
    return Get<QString>([](TBrowserItem &i) { return i.ColumnName; });
}

void TCBrowserItem::SetColumnName(const QString &Value)
{
    Set([&](TBrowserItem &i) { i.ColumnName = Value; });
}

int TCBrowserItem::GetControlWidth()
{
    return Get<int>([](TBrowserItem &i) { return i.ControlWidth; });
}

void TCBrowserItem::SetControlWidth(int Value)
{
    // The number is stored as given, with zero and negative values included; no limit is applied
    // at this point.
    Set([&](TBrowserItem &i) { i.ControlWidth = Value; });
}

int TCBrowserItem::GetControlHeight()
{
    return Get<int>([](TBrowserItem &i) { return i.ControlHeight; });
}

void TCBrowserItem::SetControlHeight(int Value)
{
    Set([&](TBrowserItem &i) { i.ControlHeight = Value; });
}

int TCBrowserItem::GetColumnWidth()
{
    return Get<int>([](TBrowserItem &i) { return i.ColumnWidth; });
}

void TCBrowserItem::SetColumnWidth(int Value)
{
    // The column's width is a field apart from ControlWidth, so changing one does not resize the
    // other.
    Set([&](TBrowserItem &i) { i.ColumnWidth = Value; });
}

QString TCBrowserItem::GetFontName()
{
    return Get<QString>([](TBrowserItem &i) { return i.FontName; });
}

void TCBrowserItem::SetFontName(const QString &Value)
{
    Set([&](TBrowserItem &i) { i.FontName = Value; });
}

int TCBrowserItem::GetFontSize()
{
    return Get<int>([](TBrowserItem &i) { return i.FontSize; });
}

void TCBrowserItem::SetFontSize(int Value)
{
    // Size, name, colour, style and charset are set one by one, so a caller that changes a whole
    // font makes several calls, and the item holds a mix of old and new in between.
    Set([&](TBrowserItem &i) { i.FontSize = Value; });
}

int TCBrowserItem::GetFontColor()
{
    return Get<int>([](TBrowserItem &i) { return i.FontColor; });
}

void TCBrowserItem::SetFontColor(int Value)
{
    // Unlike the style and the charset next to it, the colour passes as a whole int, so no bits
    // are cut off.
    Set([&](TBrowserItem &i) { i.FontColor = Value; });
}

int TCBrowserItem::GetFontStyle()
{
    return Get<int>([](TBrowserItem &i) { return int(i.FontStyle); });
}

void TCBrowserItem::SetFontStyle(int Value)
{
    // The whole style byte is replaced. To change a single bit, a caller has to read the value,
    // alter it and write it back.
    Set([&](TBrowserItem &i) { i.FontStyle = std::uint8_t(Value); });
}

int TCBrowserItem::GetFontCharset()
{
    return Get<int>([](TBrowserItem &i) { return int(i.FontCharset); });
}

void TCBrowserItem::SetFontCharset(int Value)
{
    // Values from 0 to 255 are kept exactly; 256 would wrap round to 0.
    Set([&](TBrowserItem &i) { i.FontCharset = std::uint8_t(Value); });
}

QString TCBrowserItem::GetButtonText()
{
    return Get<QString>([](TBrowserItem &i) { return i.ButtonText; });
}

void TCBrowserItem::SetButtonText(const QString &Value)
{
    Set([&](TBrowserItem &i) { i.ButtonText = Value; });
}

int TCBrowserItem::GetAlignment()
{
    return Get<int>([](TBrowserItem &i) { return int(i.Alignment); });
}

void TCBrowserItem::SetAlignment(int Value)
{
    // Only the width of the number is dealt with here; a byte that matches no known alignment is
    // stored like any other.
    Set([&](TBrowserItem &i) { i.Alignment = std::uint8_t(Value); });
}

QString TCBrowserItem::GetEditMask()
{
    return Get<QString>([](TBrowserItem &i) { return i.EditMask; });
}

void TCBrowserItem::SetEditMask(const QString &Value)
{
    // The mask is stored as plain text and is not parsed here, so this assignment does not report
    // a badly formed one.
    Set([&](TBrowserItem &i) { i.EditMask = Value; });
}

QString TCBrowserItem::GetDisplayFormat()
{
    return Get<QString>([](TBrowserItem &i) { return i.DisplayFormat; });
}

void TCBrowserItem::SetDisplayFormat(const QString &Value)
{
    // Display and edit formats are separate texts; setting this one leaves EditFormat as it was.
    Set([&](TBrowserItem &i) { i.DisplayFormat = Value; });
}

QString TCBrowserItem::GetEditFormat()
{
    return Get<QString>([](TBrowserItem &i) { return i.EditFormat; });
}

void TCBrowserItem::SetEditFormat(const QString &Value)
{
    Set([&](TBrowserItem &i) { i.EditFormat = Value; });
}

bool TCBrowserItem::GetRangeCheck()
{
    return Get<bool>([](TBrowserItem &i) { return i.RangeCheck; });
}

void TCBrowserItem::SetRangeCheck(bool Value)
{
    // Only the switch changes. The integer and float limits keep their values while it is off and
    // are there again when it is turned on.
    Set([&](TBrowserItem &i) { i.RangeCheck = Value; });
}

int TCBrowserItem::GetMaxIntValue()
{
    return Get<int>([](TBrowserItem &i) { return i.MaxIntValue; });
}

void TCBrowserItem::SetMaxIntValue(int Value)
{
    // The maximum is not compared with the minimum, so the two can be set in either order. Moving
    // a range from 0..10 to 20..30 by its minimum first passes through 20..10 without an error.
    Set([&](TBrowserItem &i) { i.MaxIntValue = Value; });
}

int TCBrowserItem::GetMinIntValue()
{
    return Get<int>([](TBrowserItem &i) { return i.MinIntValue; });
}

void TCBrowserItem::SetMinIntValue(int Value)
{
    Set([&](TBrowserItem &i) { i.MinIntValue = Value; });
}

double TCBrowserItem::GetMaxFloatValue()
{
    return Get<double>([](TBrowserItem &i) { return i.MaxFloatValue; });
}

void TCBrowserItem::SetMaxFloatValue(double Value)
{
    // The float limits are fields of their own; they do not follow the integer ones, and setting
    // them does not round.
    Set([&](TBrowserItem &i) { i.MaxFloatValue = Value; });
}

double TCBrowserItem::GetMinFloatValue()
{
    return Get<double>([](TBrowserItem &i) { return i.MinFloatValue; });
}

void TCBrowserItem::SetMinFloatValue(double Value)
{
    Set([&](TBrowserItem &i) { i.MinFloatValue = Value; });
}

int TCBrowserItem::GetPrecision()
{
    return Get<int>([](TBrowserItem &i) { return i.Precision; });
}

void TCBrowserItem::SetPrecision(int Value)
{
    // Stored without a range test, so a negative number is read back unchanged.
    Set([&](TBrowserItem &i) { i.Precision = Value; });
}

int TCBrowserItem::GetDateTimeStyle()
{
    return Get<int>([](TBrowserItem &i) { return int(i.DateTimeStyle); });
}

void TCBrowserItem::SetDateTimeStyle(int Value)
{
    // Cut to a byte in the same way as FieldView; the time view is a separate byte and is not
    // adjusted to the new style.
    Set([&](TBrowserItem &i) { i.DateTimeStyle = std::uint8_t(Value); });
}

int TCBrowserItem::GetTimeView()
{
    return Get<int>([](TBrowserItem &i) { return int(i.TimeView); });
}

void TCBrowserItem::SetTimeView(int Value)
{
    Set([&](TBrowserItem &i) { i.TimeView = std::uint8_t(Value); });
}

QString TCBrowserItem::GetValueChecked()
{
    return Get<QString>([](TBrowserItem &i) { return i.ValueChecked; });
}

void TCBrowserItem::SetValueChecked(const QString &Value)
{
    // The text is not compared with ValueUnchecked, so equal texts for both states are accepted
    // here.
    Set([&](TBrowserItem &i) { i.ValueChecked = Value; });
}

QString TCBrowserItem::GetValueUnchecked()
{
    return Get<QString>([](TBrowserItem &i) { return i.ValueUnchecked; });
}

void TCBrowserItem::SetValueUnchecked(const QString &Value)
{
    Set([&](TBrowserItem &i) { i.ValueUnchecked = Value; });
}

QString TCBrowserItem::GetComboInterfaceID()
{
    // With the item gone, the answer is an empty text and not the text of a zero GUID, because the
    // conversion runs inside the lambda.
    return Get<QString>([](TBrowserItem &i) { return GUIDToString(i.ComboInterfaceID); });
}

void TCBrowserItem::SetComboInterfaceID(const QString &Value)
{
    // The text is converted before the assignment, so a conversion that fails leaves the old id in
    // place. With the item gone the lambda does not run, and even a malformed text is not looked
    // at.
    Set([&](TBrowserItem &i) { i.ComboInterfaceID = StringToGUID(Value); });
}

int TCBrowserItem::GetComboDatabaseID()
{
    return Get<int>([](TBrowserItem &i) { return i.ComboDatabaseID; });
}

void TCBrowserItem::SetComboDatabaseID(int Value)
{
    // Interface, database and dataset ids are stored independently; this call does not test
    // whether they belong together.
    Set([&](TBrowserItem &i) { i.ComboDatabaseID = Value; });
}

int TCBrowserItem::GetComboDatasetID()
{
    return Get<int>([](TBrowserItem &i) { return i.ComboDatasetID; });
}

void TCBrowserItem::SetComboDatasetID(int Value)
{
    Set([&](TBrowserItem &i) { i.ComboDatasetID = Value; });
}

QString TCBrowserItem::GetComboField()
{
    return Get<QString>([](TBrowserItem &i) { return i.ComboField; });
}

void TCBrowserItem::SetComboField(const QString &Value)
{
    Set([&](TBrowserItem &i) { i.ComboField = Value; });
}

QString TCBrowserItem::GetComboItems()
{
    // An empty list gives an empty text, while a list of one empty line gives a single CR LF, so
    // the two stay distinct.
    return Get<QString>([](TBrowserItem &i) { return LinesToText(i.ComboItems); });
}

void TCBrowserItem::SetComboItems(const QString &Value)
{
    // The new lines replace the whole list and are not appended; an empty text therefore clears
    // it.
    Set([&](TBrowserItem &i) { i.ComboItems = TextToLines(Value); });
}

QString TCBrowserItem::GetRadioInterfaceID()
{
    return Get<QString>([](TBrowserItem &i) { return GUIDToString(i.RadioInterfaceID); });
}

void TCBrowserItem::SetRadioInterfaceID(const QString &Value)
{
    // As with the combo id, the conversion comes first and the field changes only if it succeeds.
    Set([&](TBrowserItem &i) { i.RadioInterfaceID = StringToGUID(Value); });
}

int TCBrowserItem::GetRadioDatabaseID()
{
    return Get<int>([](TBrowserItem &i) { return i.RadioDatabaseID; });
}

void TCBrowserItem::SetRadioDatabaseID(int Value)
{
    Set([&](TBrowserItem &i) { i.RadioDatabaseID = Value; });
}

int TCBrowserItem::GetRadioDatasetID()
{
    return Get<int>([](TBrowserItem &i) { return i.RadioDatasetID; });
}

void TCBrowserItem::SetRadioDatasetID(int Value)
{
    // The radio source has its own ids, so this does not touch the dataset of the combo or the
    // lookup.
    Set([&](TBrowserItem &i) { i.RadioDatasetID = Value; });
}

QString TCBrowserItem::GetRadioItemsField()
{
    return Get<QString>([](TBrowserItem &i) { return i.RadioItemsField; });
}

void TCBrowserItem::SetRadioItemsField(const QString &Value)
{
    Set([&](TBrowserItem &i) { i.RadioItemsField = Value; });
}

QString TCBrowserItem::GetRadioValuesField()
{
    return Get<QString>([](TBrowserItem &i) { return i.RadioValuesField; });
}

void TCBrowserItem::SetRadioValuesField(const QString &Value)
{
    Set([&](TBrowserItem &i) { i.RadioValuesField = Value; });
}

QString TCBrowserItem::GetRadioItems()
{
    return Get<QString>([](TBrowserItem &i) { return LinesToText(i.RadioItems); });
}

void TCBrowserItem::SetRadioItems(const QString &Value)
{
    // RadioItems and RadioValues are two lists set by two calls. Their lengths are not compared,
    // so they may differ until the second call is made.
    Set([&](TBrowserItem &i) { i.RadioItems = TextToLines(Value); });
}

QString TCBrowserItem::GetRadioValues()
{
    return Get<QString>([](TBrowserItem &i) { return LinesToText(i.RadioValues); });
}

void TCBrowserItem::SetRadioValues(const QString &Value)
{
    // Empty lines inside the text are kept, which holds later values at their positions:
    // "1\r\n\r\n3" gives three values, the second one empty.
    Set([&](TBrowserItem &i) { i.RadioValues = TextToLines(Value); });
}

QString TCBrowserItem::GetLookupInterfaceID()
{
    return Get<QString>([](TBrowserItem &i) { return GUIDToString(i.LookupInterfaceID); });
}

void TCBrowserItem::SetLookupInterfaceID(const QString &Value)
{
    // This id is parsed like the other two; a change to the accepted form in StringToGUID reaches
    // all three setters.
    Set([&](TBrowserItem &i) { i.LookupInterfaceID = StringToGUID(Value); });
}

int TCBrowserItem::GetLookupDatabaseID()
{
    return Get<int>([](TBrowserItem &i) { return i.LookupDatabaseID; });
}

void TCBrowserItem::SetLookupDatabaseID(int Value)
{
    Set([&](TBrowserItem &i) { i.LookupDatabaseID = Value; });
}

int TCBrowserItem::GetLookupDatasetID()
{
    return Get<int>([](TBrowserItem &i) { return i.LookupDatasetID; });
}

void TCBrowserItem::SetLookupDatasetID(int Value)
{
    Set([&](TBrowserItem &i) { i.LookupDatasetID = Value; });
}

QString TCBrowserItem::GetLookupKeyField()
{
    return Get<QString>([](TBrowserItem &i) { return i.LookupKeyField; });
}

void TCBrowserItem::SetLookupKeyField(const QString &Value)
{
    // The key field is stored as a name only; it is not looked up in the dataset here, so it can
    // be set before the dataset id.
    Set([&](TBrowserItem &i) { i.LookupKeyField = Value; });
}

QString TCBrowserItem::GetLookupListField()
{
    return Get<QString>([](TBrowserItem &i) { return i.LookupListField; });
}

void TCBrowserItem::SetLookupListField(const QString &Value)
{
    Set([&](TBrowserItem &i) { i.LookupListField = Value; });
}

QString TCBrowserItem::GetLookupParams()
{
    return Get<QString>([](TBrowserItem &i) { return i.LookupParams; });
}

void TCBrowserItem::SetLookupParams(const QString &Value)
{
    // Unlike the item lists, this is a single string on the item too, so its line breaks are kept
    // exactly and not turned into CR LF.
    Set([&](TBrowserItem &i) { i.LookupParams = Value; });
}

int TCBrowserItem::GetDropDownAlign()
{
    return Get<int>([](TBrowserItem &i) { return int(i.DropDownAlign); });
}

void TCBrowserItem::SetDropDownAlign(int Value)
{
    // Another byte-coded value: just the low eight bits reach the item.
    Set([&](TBrowserItem &i) { i.DropDownAlign = std::uint8_t(Value); });
}

int TCBrowserItem::GetDropDownWidth()
{
    return Get<int>([](TBrowserItem &i) { return i.DropDownWidth; });
}

void TCBrowserItem::SetDropDownWidth(int Value)
{
    Set([&](TBrowserItem &i) { i.DropDownWidth = Value; });
}

bool TCBrowserItem::GetImageCenter()
{
    return Get<bool>([](TBrowserItem &i) { return i.ImageCenter; });
}

void TCBrowserItem::SetImageCenter(bool Value)
{
    // Centring and stretching are independent flags; setting one does not clear the other.
    Set([&](TBrowserItem &i) { i.ImageCenter = Value; });
}

bool TCBrowserItem::GetImageStretch()
{
    return Get<bool>([](TBrowserItem &i) { return i.ImageStretch; });
}

void TCBrowserItem::SetImageStretch(bool Value)
{
    Set([&](TBrowserItem &i) { i.ImageStretch = Value; });
}

bool TCBrowserItem::GetAutoDisplay()
{
    return Get<bool>([](TBrowserItem &i) { return i.AutoDisplay; });
}

void TCBrowserItem::SetAutoDisplay(bool Value)
{
    Set([&](TBrowserItem &i) { i.AutoDisplay = Value; });
}

int TCBrowserItem::GetMemoScrollBars()
{
    return Get<int>([](TBrowserItem &i) { return int(i.MemoScrollBars); });
}

void TCBrowserItem::SetMemoScrollBars(int Value)
{
    // The byte is replaced as a whole, and word wrap is not changed to suit the new scroll bars.
    Set([&](TBrowserItem &i) { i.MemoScrollBars = std::uint8_t(Value); });
}

bool TCBrowserItem::GetMemoWordWrap()
{
    return Get<bool>([](TBrowserItem &i) { return i.MemoWordWrap; });
}

void TCBrowserItem::SetMemoWordWrap(bool Value)
{
    Set([&](TBrowserItem &i) { i.MemoWordWrap = Value; });
}

bool TCBrowserItem::GetRtfPlainText()
{
    return Get<bool>([](TBrowserItem &i) { return i.RtfPlainText; });
}

void TCBrowserItem::SetRtfPlainText(bool Value)
{
    Set([&](TBrowserItem &i) { i.RtfPlainText = Value; });
}

bool TCBrowserItem::GetRtfHideScrollers()
{
    return Get<bool>([](TBrowserItem &i) { return i.RtfHideScrollers; });
}

void TCBrowserItem::SetRtfHideScrollers(bool Value)
{
    Set([&](TBrowserItem &i) { i.RtfHideScrollers = Value; });
}

int TCBrowserItem::GetBinaryBytePerRow()
{
    return Get<int>([](TBrowserItem &i) { return i.BinaryBytePerRow; });
}

void TCBrowserItem::SetBinaryBytePerRow(int Value)
{
    // The count is stored as given, with no lower or upper limit applied here.
    Set([&](TBrowserItem &i) { i.BinaryBytePerRow = Value; });
}

bool TCBrowserItem::GetBinaryShowAddress()
{
    // The three binary flags are bits 1, 2 and 4 of BinaryOptions. A value of 5 makes this one and
    // GetBinaryCtrlAsDot true and GetBinaryShowText false.
    return Get<bool>([](TBrowserItem &i) { return (i.BinaryOptions & 1) != 0; });
}

void TCBrowserItem::SetBinaryShowAddress(bool Value)
{
    // SetBit works on the item's own byte through a reference. The mask has to match the getter's,
    // or the flag would be read from a different bit than it was written to.
    Set([&](TBrowserItem &i) { SetBit(i.BinaryOptions, 1, Value); });
}

bool TCBrowserItem::GetBinaryShowText()
{
    return Get<bool>([](TBrowserItem &i) { return (i.BinaryOptions & 2) != 0; });
}

void TCBrowserItem::SetBinaryShowText(bool Value)
{
    // Only bit 2 changes: with options 5, true gives 7 and a later false gives 5 again.
    Set([&](TBrowserItem &i) { SetBit(i.BinaryOptions, 2, Value); });
}

bool TCBrowserItem::GetBinaryCtrlAsDot()
{
    return Get<bool>([](TBrowserItem &i) { return (i.BinaryOptions & 4) != 0; });
}

void TCBrowserItem::SetBinaryCtrlAsDot(bool Value)
{
    // Bits above 4, if the item has any set, also survive, because only the named bit is touched.
    Set([&](TBrowserItem &i) { SetBit(i.BinaryOptions, 4, Value); });
}
