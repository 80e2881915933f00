#pragma once

#include "platform/ui/dbgrid/DBGrid.h"

#include <QHash>

class TCustomDBXGrid;

// Where a lookup list sits against the editor.
enum TDropDownAlign { daLeft, daRight, daCenter };

// A column of the extended grid: stored values shown as pick-list captions, a lookup list
// from any data source, texts that show as check boxes, and the grid's one selected column.
class TDBXColumn : public TColumn
{
public:
    explicit TDBXColumn(TCustomDBXGrid &grid);
    ~TDBXColumn() override;

    TCustomDBXGrid &XGrid() const;
    // Stored values parallel to the captions of PickList.
    const QStringList &PickValues() const { return pickValues; }
    void SetPickValues(const QStringList &values) { pickValues = values; }
    // Whether this is the grid's selected column; False leaves the grid with none.
    bool Selected() const;
    void SetSelected(bool on);

    TDataSource *LookupDataSource() const;
    void SetLookupDataSource(TDataSource *source);
    const QString &KeyField() const { return keyField; }
    void SetKeyField(const QString &name);
    const QString &ListField() const { return listField; }
    void SetListField(const QString &names);
    TDropDownAlign DropDownAlign() const { return dropDownAlign; }
    void SetDropDownAlign(TDropDownAlign align);
    int DropDownWidth() const { return dropDownWidth; }
    void SetDropDownWidth(int width);
    const QString &ValueChecked() const { return valueChecked; }
    void SetValueChecked(const QString &texts) { valueChecked = texts; }
    const QString &ValueUnchecked() const { return valueUnchecked; }
    void SetValueUnchecked(const QString &texts) { valueUnchecked = texts; }

    // Whether the lookup source has an active dataset.
    bool LookupActive() const;
    // The ListField texts of the lookup record whose KeyField equals the key, joined with ", ".
    // A record read in place has no text handler to run, so the shown and the edited texts are
    // the same. Empty for a NULL key or an inactive source; an error ends the text with what
    // was gathered. Remembered until the lookup dataset changes.
    QString LookupText(const QVariant &key);

    void Assign(const TColumn &source) override;

private:
    class LookupLink;
    void LookupChanged();
    QString BuildLookupText(TDataSet &lookup, const QVariant &key) const;

    QStringList pickValues;
    std::unique_ptr<LookupLink> lookupLink;
    QString keyField;
    QString listField;
    TDropDownAlign dropDownAlign = daLeft;
    int dropDownWidth = 0;
    QString valueChecked;
    QString valueUnchecked;
    QHash<QString, QString> lookupCache;
};
