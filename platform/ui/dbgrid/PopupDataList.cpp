/*
 * Fills a list with one item per record, showing the chosen fields as text and keeping the
 * record's key in the item's user role, where KeyValue finds it again. The items are a snapshot,
 * so Fill has to run again to show changed records. Losing the active source empties the list.
 */
#include "platform/ui/dbgrid/PopupDataList.h"

#include "platform/data/fields/FieldText.h"

class TPopupDataList::Link : public TDataLink
{
public:
    explicit Link(TPopupDataList &list) : list(list) {}

protected:
    void ActiveChanged() override
    {
        if (!Active()) {
            // Cleared first, so the handler already finds the list empty.
            list.clear();
            if (list.OnSourceLost)
                list.OnSourceLost();
        }
    }

private:
    TPopupDataList &list;
};

TPopupDataList::TPopupDataList(QWidget *parent) : QListWidget(parent), link(std::make_unique<Link>(*this))
{
    setObjectName(QStringLiteral("DataList"));
}

TPopupDataList::~TPopupDataList() = default;

TDataSource *TPopupDataList::ListSource() const
{
    return link->DataSource();
}

void TPopupDataList::SetListSource(TDataSource *source)
{
    link->SetDataSource(source);
    if (!source)
        clear();
}

void TPopupDataList::Fill(const QVariant &keyValue)
{
    clear();
    TDataSet *dataSet = link->DataSet();
    if (!dataSet || !dataSet->Active())
        return;
    TField *key = dataSet->FindField(keyField);
    if (!key)
        return;
    QList<TField *> shown;
    // Names are separated by semicolons and trimmed; those without a field are skipped.
    for (const QString &name : listField.split(QLatin1Char(';')))
        if (TField *field = dataSet->FindField(name.trimmed()))
            shown << field;
    dataSet->FetchAll();
    for (int row = 0; row < dataSet->ViewRecordCount(); ++row) {
        QStringList pieces;
        for (TField *field : shown) {
            const QString text = ValueText(dataSet->RecordValue(row, *field), field->DataType());
            // Leaving out empty texts avoids stray separators: "A", "" and "B" give "A, B".
            if (!text.isEmpty())
                pieces << text;
        }
        auto *item = new QListWidgetItem(pieces.join(QStringLiteral(", ")), this);
        const QVariant rowKey = dataSet->RecordValue(row, *key);
        item->setData(Qt::UserRole, rowKey);
        // A null key preselects nothing; if several rows match, the last one ends up current.
        if (!keyValue.isNull() && rowKey == keyValue)
            setCurrentItem(item);
    }
}

QVariant TPopupDataList::KeyValue() const
{
    const QListWidgetItem *item = currentItem();
    // An item that is current but not selected yields an invalid value, as no current item does.
    return item && item->isSelected() ? item->data(Qt::UserRole) : QVariant();
}
