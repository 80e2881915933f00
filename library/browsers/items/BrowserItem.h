#pragma once

#include "library/browsers/items/BrowserFieldView.h"
#include "library/browsers/items/DatasetLinkVariant.h"
#include "library/core/automation/ComAutoObject.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class TBrowserItems;
class TCBrowserItem;
class TDatabaseInterfaceHolder;
class TPropertyStream;
class TStream;

// How an item's caption is made: its own caption, the field name, or both.
enum TDisplayLabelStyle : std::uint8_t {
    lsLogical = 0,
    lsPhysical = 1,
    lsLogicalPhysical = 2,
    lsPhysicalLogical = 3,
};

// One row or column of a record browser: a dataset field or a separator, with how it is shown
// and edited. The stored properties are plain members; every byte-coded value keeps its byte
// and is range-checked where it is used as an index.
class TBrowserItem : public TAutomationObjectHolder
{
public:
    explicit TBrowserItem(TBrowserItems *owner = nullptr) : owner(owner) {}

    TBrowserFieldView FieldView = fvString;
    QString FieldName;
    QString DisplayName;
    QString ColumnName;
    QString DefaultValue;
    bool Required = false;
    bool ReadOnly = false;
    bool Visible = true;
    std::int32_t ControlWidth = 150;
    std::int32_t ControlHeight = 150;
    std::int32_t ColumnWidth = 80;
    bool AutoDisplay = true;
    QString FontName;
    std::int32_t FontSize = 0;
    std::int32_t FontColor = -1;
    // Bit 0 bold, 1 italic, 2 underline, 3 strike-out.
    std::uint8_t FontStyle = 0;
    std::uint8_t FontCharset = 1;
    QString ButtonText;
    std::int32_t ButtonData = 0;
    QString EditMask;
    // 0 left, 1 right, 2 centre.
    std::uint8_t Alignment = 0;
    TGUID ComboInterfaceID;
    std::int32_t ComboDatabaseID = 0;
    std::int32_t ComboDatasetID = 0;
    QString ComboField;
    QStringList ComboItems;
    QString DisplayFormat;
    QString EditFormat;
    bool RangeCheck = false;
    std::int32_t MinIntValue = 0;
    std::int32_t MaxIntValue = 0;
    double MaxFloatValue = 0;
    double MinFloatValue = 0;
    std::int32_t Precision = 15;
    // 0 date and time, 1 time only, 2 date only.
    std::uint8_t DateTimeStyle = 0;
    // 0 minutes, 1 seconds, 2 milliseconds.
    std::uint8_t TimeView = 1;
    TGUID RadioInterfaceID;
    std::int32_t RadioDatabaseID = 0;
    std::int32_t RadioDatasetID = 0;
    QString RadioItemsField;
    QString RadioValuesField;
    QStringList RadioItems;
    QStringList RadioValues;
    // ";"-separated values read as true (the first is written) and as false.
    QString ValueChecked;
    QString ValueUnchecked;
    TGUID LookupInterfaceID;
    std::int32_t LookupDatabaseID = 0;
    std::int32_t LookupDatasetID = 0;
    QString LookupKeyField;
    QString LookupListField;
    QString LookupParams;
    std::uint8_t DropDownAlign = 0;
    std::int32_t DropDownWidth = 0;
    bool ImageCenter = true;
    bool ImageStretch = false;
    // 0 none, 1 horizontal, 2 vertical, 3 both.
    std::uint8_t MemoScrollBars = 3;
    bool MemoWordWrap = false;
    bool RtfPlainText = false;
    bool RtfHideScrollers = true;
    std::int32_t BinaryBytePerRow = 16;
    // Bit 0 show address, bit 1 show text, bit 2 characters below 20h as dots.
    std::uint8_t BinaryOptions = 7;
    std::uint8_t SubMode = 0;
    std::uint8_t SubStyle = 0;
    TDatasetLinkVariant DefaultLink;
    TDatasetLinkVariants MultiLinks;
    // The multi-link chosen last; -1 the default link, -2 not chosen since a copy.
    std::int32_t CurrentLink = 0;

    TBrowserItems *Owner() const { return owner; }
    // The position in the owner's list, -1 without an owner.
    int GetIndex() const;
    void SetIndex(int newIndex);
    // Removes the item from its owner's list, which frees it; nothing without an owner.
    void Delete();

    void SetComboItems(const QStringList &strings) { ComboItems = strings; }
    void SetRadioItems(const QStringList &strings) { RadioItems = strings; }
    void SetRadioValues(const QStringList &strings) { RadioValues = strings; }
    TDatasetLinkVariant &GetDefaultLink() { return DefaultLink; }
    TDatasetLinkVariants &GetMultiLinks() { return MultiLinks; }

    QString GetCaption(TDisplayLabelStyle labelStyle) const;
    int GetControlSizeKind() const { return FieldViewSizeKind(FieldView, SubMode); }
    int GetImageIndex() const { return FieldViewImageIndex(FieldView); }

    // The pick-list values, sorted without duplicates.
    void GetComboValues(QStringList &strings) const;
    // Parallel display texts and stored values of a drop-down list.
    void GetRadioLists(QStringList &items, QStringList &values) const;

    // The index of the first conditional link whose condition is true for the browser's
    // current record, -1 for the default link; also kept as CurrentLink. Never raises.
    std::int32_t ChooseLink();

    // Copies every stored property through an in-memory property stream; CurrentLink
    // becomes -2. Owner and automation twin stay.
    void Assign(const TBrowserItem &source);
    void SaveToPropertyStream(TPropertyStream &stream) const;
    // The stored ids are kept as they are; interfaceId and databaseId are not used here.
    void LoadFromPropertyStream(TPropertyStream &stream, const TGUID &interfaceId,
                                std::int32_t databaseId);
    // The old binary record; empty sources are completed with interfaceId and databaseId.
    void LoadFromStream(TStream &stream, const TGUID &interfaceId, std::int32_t databaseId);

    // The separator or item properties dialog; false without an owner or until the dialogs
    // are installed.
    bool Edit(TDatabaseInterfaceHolder *interfaces);
    // The conditional-links dialog; false until a browser with a definition owns the list.
    bool EditLinks();

    std::shared_ptr<TCBrowserItem> GetAutomationObject();

protected:
    std::shared_ptr<TComAutoObject> CreateTwin() override;

private:
    TBrowserItems *owner;
};
