/*
 * Declares the automation object that stands in front of one browser item, with the two helpers
 * through which its invokable methods work. A method passes a read or a write to Get or Set; these
 * ask Item() for the pointer inside SafeCall and run the lambda only on a live item. The pointer
 * is fetched once per call and is not stored in this class, so an item destroyed between two calls
 * leaves nothing stale here.
 */
#pragma once

#include "library/core/automation/ComAutoObject.h"
#include "platform/com/Guid.h"

// A forward declaration is enough, because the header uses only pointers and references to the
// item. The lambdas that reach into its fields are in the source file, which includes the full
// type.
class TBrowserItem;

// The automation twin of a browser item: the dialog, then one get/set pair per property in
// the interface's order. Byte-coded properties travel as integers and are stored truncated to
// a byte; GUIDs as braced texts (a malformed text fails the call); string lists as one text,
// each line followed by CR LF when read. Once the item is gone every call succeeds with a
// neutral answer.
class TCBrowserItem : public TComAutoObject
{
    Q_OBJECT

public:
    // The id is a compile-time constant. It has to stay the same for callers that ask for the
    // interface by it.
    static constexpr TGUID InterfaceId = GUIDLiteral("{6007000A-170B-11D7-A13A-0050BF5A903A}");

    // Being explicit, it does not let a plain item pointer turn into an automation object by
    // accident.
    explicit TCBrowserItem(TBrowserItem *item);

    // The wrapped item, or null once it is gone.
    TBrowserItem *Item() const;

    // The item's dialog; its result is not returned.
    Q_INVOKABLE void Edit();
    // Q_INVOKABLE enters the method in Qt's meta-object, where it can be called by name. Renaming
    // it or changing its parameter types changes what such callers have to ask for.
    Q_INVOKABLE QString GetFieldName();
    Q_INVOKABLE void SetFieldName(const QString &Value);
    // The int return type hides the width of the store: answers lie between 0 and 255.
    Q_INVOKABLE int GetFieldView();
    Q_INVOKABLE void SetFieldView(int Value);
    Q_INVOKABLE QString GetDisplayName();
    Q_INVOKABLE void SetDisplayName(const QString &Value);
    Q_INVOKABLE QString GetDefaultValue();
    Q_INVOKABLE void SetDefaultValue(const QString &Value);
    Q_INVOKABLE bool GetRequired();
    Q_INVOKABLE void SetRequired(bool Value);
    Q_INVOKABLE bool GetReadOnly();
    Q_INVOKABLE void SetReadOnly(bool Value);
    Q_INVOKABLE bool GetVisible();
    Q_INVOKABLE void SetVisible(bool Value);
    Q_INVOKABLE QString GetColumnName();
    Q_INVOKABLE void SetColumnName(const QString &Value);
    Q_INVOKABLE int GetControlWidth();
    Q_INVOKABLE void SetControlWidth(int Value);
    Q_INVOKABLE int GetControlHeight();
    Q_INVOKABLE void SetControlHeight(int Value);
    Q_INVOKABLE int GetColumnWidth();
    Q_INVOKABLE void SetColumnWidth(int Value);
    Q_INVOKABLE QString GetFontName();
    Q_INVOKABLE void SetFontName(const QString &Value);
    Q_INVOKABLE int GetFontSize();
    Q_INVOKABLE void SetFontSize(int Value);
    Q_INVOKABLE int GetFontColor();
    Q_INVOKABLE void SetFontColor(int Value);
    Q_INVOKABLE int GetFontStyle();
    Q_INVOKABLE void SetFontStyle(int Value);
    Q_INVOKABLE int GetFontCharset();
    Q_INVOKABLE void SetFontCharset(int Value);
    Q_INVOKABLE QString GetButtonText();
    Q_INVOKABLE void SetButtonText(const QString &Value);
    Q_INVOKABLE int GetAlignment();
    Q_INVOKABLE void SetAlignment(int Value);
    Q_INVOKABLE QString GetEditMask();
    Q_INVOKABLE void SetEditMask(const QString &Value);
    Q_INVOKABLE QString GetDisplayFormat();
    Q_INVOKABLE void SetDisplayFormat(const QString &Value);
    Q_INVOKABLE QString GetEditFormat();
    Q_INVOKABLE void SetEditFormat(const QString &Value);
    Q_INVOKABLE bool GetRangeCheck();
    Q_INVOKABLE void SetRangeCheck(bool Value);
    // The limits are answered whether or not the range check is on.
    Q_INVOKABLE int GetMaxIntValue();
    Q_INVOKABLE void SetMaxIntValue(int Value);
    Q_INVOKABLE int GetMinIntValue();
    Q_INVOKABLE void SetMinIntValue(int Value);
    Q_INVOKABLE double GetMaxFloatValue();
    Q_INVOKABLE void SetMaxFloatValue(double Value);
    Q_INVOKABLE double GetMinFloatValue();
    Q_INVOKABLE void SetMinFloatValue(double Value);
    Q_INVOKABLE int GetPrecision();
    Q_INVOKABLE void SetPrecision(int Value);
    Q_INVOKABLE int GetDateTimeStyle();
    Q_INVOKABLE void SetDateTimeStyle(int Value);
    Q_INVOKABLE int GetTimeView();
    Q_INVOKABLE void SetTimeView(int Value);
    Q_INVOKABLE QString GetValueChecked();
    Q_INVOKABLE void SetValueChecked(const QString &Value);
    Q_INVOKABLE QString GetValueUnchecked();
    Q_INVOKABLE void SetValueUnchecked(const QString &Value);
    Q_INVOKABLE QString GetComboInterfaceID();
    // The one kind of setter here whose text can be refused; the other string setters take any
    // text.
    Q_INVOKABLE void SetComboInterfaceID(const QString &Value);
    Q_INVOKABLE int GetComboDatabaseID();
    Q_INVOKABLE void SetComboDatabaseID(int Value);
    Q_INVOKABLE int GetComboDatasetID();
    Q_INVOKABLE void SetComboDatasetID(int Value);
    Q_INVOKABLE QString GetComboField();
    Q_INVOKABLE void SetComboField(const QString &Value);
    // The text ends with a break when the list is not empty, so a caller that splits it at CR LF
    // gets one extra empty piece at the end.
    Q_INVOKABLE QString GetComboItems();
    Q_INVOKABLE void SetComboItems(const QString &Value);
    Q_INVOKABLE QString GetRadioInterfaceID();
    Q_INVOKABLE void SetRadioInterfaceID(const QString &Value);
    Q_INVOKABLE int GetRadioDatabaseID();
    Q_INVOKABLE void SetRadioDatabaseID(int Value);
    Q_INVOKABLE int GetRadioDatasetID();
    Q_INVOKABLE void SetRadioDatasetID(int Value);
    Q_INVOKABLE QString GetRadioItemsField();
    Q_INVOKABLE void SetRadioItemsField(const QString &Value);
    Q_INVOKABLE QString GetRadioValuesField();
    Q_INVOKABLE void SetRadioValuesField(const QString &Value);
    Q_INVOKABLE QString GetRadioItems();
    Q_INVOKABLE void SetRadioItems(const QString &Value);
    Q_INVOKABLE QString GetRadioValues();
    Q_INVOKABLE void SetRadioValues(const QString &Value);
    Q_INVOKABLE QString GetLookupInterfaceID();
    Q_INVOKABLE void SetLookupInterfaceID(const QString &Value);
    Q_INVOKABLE int GetLookupDatabaseID();
    Q_INVOKABLE void SetLookupDatabaseID(int Value);
    Q_INVOKABLE int GetLookupDatasetID();
    Q_INVOKABLE void SetLookupDatasetID(int Value);
    Q_INVOKABLE QString GetLookupKeyField();
    Q_INVOKABLE void SetLookupKeyField(const QString &Value);
    Q_INVOKABLE QString GetLookupListField();
    Q_INVOKABLE void SetLookupListField(const QString &Value);
    Q_INVOKABLE QString GetLookupParams();
    Q_INVOKABLE void SetLookupParams(const QString &Value);
    Q_INVOKABLE int GetDropDownAlign();
    Q_INVOKABLE void SetDropDownAlign(int Value);
    Q_INVOKABLE int GetDropDownWidth();
    Q_INVOKABLE void SetDropDownWidth(int Value);
    Q_INVOKABLE bool GetImageCenter();
    Q_INVOKABLE void SetImageCenter(bool Value);
    Q_INVOKABLE bool GetImageStretch();
    Q_INVOKABLE void SetImageStretch(bool Value);
    Q_INVOKABLE bool GetAutoDisplay();
    Q_INVOKABLE void SetAutoDisplay(bool Value);
    Q_INVOKABLE int GetMemoScrollBars();
    Q_INVOKABLE void SetMemoScrollBars(int Value);
    Q_INVOKABLE bool GetMemoWordWrap();
    Q_INVOKABLE void SetMemoWordWrap(bool Value);
    Q_INVOKABLE bool GetRtfPlainText();
    Q_INVOKABLE void SetRtfPlainText(bool Value);
    Q_INVOKABLE bool GetRtfHideScrollers();
    Q_INVOKABLE void SetRtfHideScrollers(bool Value);
    Q_INVOKABLE int GetBinaryBytePerRow();
    Q_INVOKABLE void SetBinaryBytePerRow(int Value);
    // This flag and the next two share one byte on the item, yet each can be set without reading
    // the others first.
    Q_INVOKABLE bool GetBinaryShowAddress();
    Q_INVOKABLE void SetBinaryShowAddress(bool Value);
    Q_INVOKABLE bool GetBinaryShowText();
    Q_INVOKABLE void SetBinaryShowText(bool Value);
    Q_INVOKABLE bool GetBinaryCtrlAsDot();
    Q_INVOKABLE void SetBinaryCtrlAsDot(bool Value);

private:
    // T comes first so that callers can name it, while the type of the lambda is deduced.
    template <typename T, typename Read> T Get(Read read)
    {
        // The stated return type makes SafeCall give back exactly T.
        return SafeCall([&]() -> T {
            TBrowserItem *item = Item();
            // The value-initialised T is the neutral answer: 0, 0.0, false or an empty string.
            return item ? T(read(*item)) : T();
        });
    }
    // Edit goes through this helper too, since it needs the same test for a live item and returns
    // nothing.
    template <typename Write> void Set(Write write)
    {
        // SafeCall needs a value: the flag is dropped.
        SafeCall([&] {
            // The pointer is tested and used within the same call; keeping it for a later one
            // would bypass the test.
            if (TBrowserItem *item = Item())
                write(*item);
            return true;
        });
    }
};
