/*
 * Lists the fields of a dataset definition in an editable combo and keeps the user's text across
 * rebuilds. A new dataset leads to Refill; FillItems notes the text and lists the accepted fields,
 * then SetFieldName puts the text back, even when no listed field has that name.
 */
#include "library/data/selectors/DataFieldSelector.h"

#include "library/data/items/LinkedDataset.h"
#include "platform/data/dataset/DataSet.h"
#include "platform/data/fields/Field.h"

#include <memory>

namespace {

// Fields whose values are no single comparable value: never offered.
bool IsListedType(TFieldType type)
{
    switch (type) {
    case ftBytes: case ftVarBytes: case ftBlob: case ftMemo: case ftGraphic: case ftFmtMemo:
    case ftParadoxOle: case ftDBaseOle: case ftTypedBinary: case ftCursor: case ftADT: case ftArray:
    case ftReference: case ftDataSet:
        return false;
    default:
        // Catches the blob types that the cases above don't name.
        return !IsBlobFieldType(type);
    }
}

} // namespace

TDataFieldSelector::TDataFieldSelector(QWidget *parent) : TAutoSizeComboBox(parent)
{
    SetStyle(csDropDown);
}

void TDataFieldSelector::SetDataset(TLinkedDataset *definition)
{
    if (definition == dataset)
        return;
    dataset = definition;
    Refill();
}

void TDataFieldSelector::SetNoneText(const QString &value)
{
    if (value == NoneText())
        return;
    // Read before the base class changes the none item, so that SetFieldName has the earlier text
    // to restore.
    remembered = currentText();
    TAutoSizeComboBox::SetNoneText(value);
    SetFieldName(remembered);
}

void TDataFieldSelector::Refill()
{
    UpdateItems();
    SetFieldName(remembered);
}

void TDataFieldSelector::SetFieldName(const QString &name)
{
    // Case counts: "Name" doesn't select a field called "NAME".
    int index = findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // With a none text, index 0 is the none item.
    if (index < 0)
        index = NoneText().isEmpty() ? -1 : 0;
    SetItemIndex(index);
    // Comes after the selection, which can replace the edit text; a name that isn't listed would
    // otherwise be lost.
    setEditText(name);
}

void TDataFieldSelector::FillItems()
{
    // Must come before clear, which also drops the current item's text.
    remembered = currentText();
    clear();
    if (!dataset)
        return;
    try {
        // The columns are described without opening the dataset: no row is read.
        std::unique_ptr<TDataSet> temporary = dataset->DescribeDataset();
        if (!temporary)
            return;
        for (TField *field : temporary->Fields()) {
            if (!IsListedType(field->DataType()))
                continue;
            bool accept = true;
            // The handler sees only fields that passed the type check; without a handler they are
            // all accepted.
            if (OnFieldFilterEvent)
                OnFieldFilterEvent(this, *field, accept);
            if (accept)
                addItem(field->FieldName(), int(field->DataType()));
        }
    } catch (const std::exception &) {
        // The list stays as far as it got.
    }
}
