/*
 * Implements the extended grid's column, chiefly its lookup settings and the text shown for a
 * stored key. LookupText answers from lookupCache and, on a miss, has BuildLookupText read the
 * lookup dataset. The lookup setters and LookupLink clear that cache, so a text built from old
 * settings or data is not reused. Selection is not stored here: the grid is asked for it.
 */
#include "library/browsers/grid/DBXColumn.h"

#include "library/browsers/grid/DBXGrid.h"
#include "platform/data/fields/FieldText.h"

// Forgets the remembered lookup texts whenever the lookup dataset changes.
class TDBXColumn::LookupLink : public TDataLink
{
public:
    explicit LookupLink(TDBXColumn &column) : column(column) {}

    void DataEvent(TDataEvent event, qintptr info) override
    {
        TDataLink::DataEvent(event, info);
        // Moving the cursor changes no lookup value, so the cache survives a scroll; any other
        // event may mean changed data.
        if (event != deDataSetScroll)
            column.lookupCache.clear();
    }

protected:
    void ActiveChanged() override { column.LookupChanged(); }

private:
    TDBXColumn &column;
};

// The link refers back to the column that owns it, so neither outlives the other in use.
TDBXColumn::TDBXColumn(TCustomDBXGrid &grid) : TColumn(grid), lookupLink(std::make_unique<LookupLink>(*this))
{
}

TDBXColumn::~TDBXColumn() = default;

TCustomDBXGrid &TDBXColumn::XGrid() const
{
    // The constructor accepts only a TCustomDBXGrid, which is what makes this unchecked cast
    // valid.
    return static_cast<TCustomDBXGrid &>(Grid());
}

bool TDBXColumn::Selected() const
{
    return XGrid().SelectedColumn() == this;
}

void TDBXColumn::SetSelected(bool on)
{
    XGrid().SetSelectedColumn(on ? this : nullptr);
}

TDataSource *TDBXColumn::LookupDataSource() const
{
    return lookupLink->DataSource();
}

void TDBXColumn::SetLookupDataSource(TDataSource *source)
{
    lookupLink->SetDataSource(source);
    LookupChanged();
}

void TDBXColumn::SetKeyField(const QString &name)
{
    keyField = name;
    LookupChanged();
}

void TDBXColumn::SetListField(const QString &names)
{
    listField = names;
    LookupChanged();
}

void TDBXColumn::SetDropDownAlign(TDropDownAlign align)
{
    dropDownAlign = align;
    LookupChanged();
}

void TDBXColumn::SetDropDownWidth(int width)
{
    dropDownWidth = width;
    LookupChanged();
}

void TDBXColumn::LookupChanged()
{
    lookupCache.clear();
    // Cells already painted may show texts from the old settings, so the whole viewport is
    // redrawn.
    Grid().viewport()->update();
}

bool TDBXColumn::LookupActive() const
{
    TDataSet *lookup = lookupLink->DataSet();
    return lookup && lookup->Active();
}

QString TDBXColumn::LookupText(const QVariant &key)
{
    TDataSet *lookup = lookupLink->DataSet();
    if (!lookup || !lookup->Active() || key.isNull())
        return QString();
    QHash<QString, QString> &cache = lookupCache;
    // Entries are keyed by the key's text, so the integer 5 and the string "5" share one. An empty
    // text is stored too, which spares a key without a match a second search.
    const QString cacheKey = key.toString();
    auto found = cache.constFind(cacheKey);
    if (found != cache.constEnd())
        return *found;
    const QString text = BuildLookupText(*lookup, key);
    cache.insert(cacheKey, text);
    return text;
}

QString TDBXColumn::BuildLookupText(TDataSet &lookup, const QVariant &key) const
{
    // The lookup dataset's cursor stays where it is: the record is read in place.
    QStringList pieces;
    try {
        TField *keyFieldOfLookup = lookup.FindField(keyField);
        if (!keyFieldOfLookup)
            return QString();
        QList<TField *> listFields;
        // Names are trimmed, and those the lookup dataset lacks are left out, so "NAME; CITY"
        // works with the blank.
        for (const QString &name : listField.split(QLatin1Char(';')))
            if (TField *field = lookup.FindField(name.trimmed()))
                listFields << field;
        for (TField *field : listFields) {
            // One Lookup call is made for each list field. Empty texts are dropped before joining:
            // "Blue" and "" give "Blue", with no trailing comma.
            const QVariant value = lookup.Lookup(keyField, key, field->FieldName());
            const QString text = ValueText(value, field->DataType());
            if (!text.isEmpty())
                pieces << text;
        }
    } catch (const std::exception &) {
        // The text gathered so far is shown.
    }
    return pieces.join(QStringLiteral(", "));
}

void TDBXColumn::Assign(const TColumn &source)
{
    // Null when the source is a plain column; then only the part TColumn knows is copied.
    auto *other = dynamic_cast<const TDBXColumn *>(&source);
    Grid().BeginLayout();
    TColumn::Assign(source);
    if (other) {
        lookupLink->SetDataSource(other->LookupDataSource());
        // The members are written directly instead of through the setters, so the one
        // LookupChanged below covers them all.
        keyField = other->keyField;
        listField = other->listField;
        dropDownAlign = other->dropDownAlign;
        dropDownWidth = other->dropDownWidth;
        valueChecked = other->valueChecked;
        valueUnchecked = other->valueUnchecked;
        pickValues = other->pickValues;
        LookupChanged();
    }
    Grid().EndLayout();
}
