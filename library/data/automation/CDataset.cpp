/*
 * Lets automation clients drive a live dataset through calls that hold no state of their own. A
 * call fetches the dataset anew and runs a small lambda on it: reads go through Ask, which brings
 * a fallback answer for a dataset that is gone, and actions go through Tell, which then does
 * nothing. Fields are handed out as twins, with a null field as a null twin. More than forwarding
 * happens in Locate, which checks the record it lands on, in the bookmark pair, which carries
 * bytes as text, and in the index calls, which work on TTable only.
 */
#include "library/data/automation/CDataset.h"

#include "library/data/automation/CField.h"
#include "library/data/documents/DataLayerErrors.h"
#include "library/trees/properties/PropertyErrors.h"
#include "platform/data/dataset/DataSet.h"
#include "platform/data/fields/Field.h"
#include "platform/data/bde/BdeTable.h"

namespace {

// Passes null through, so a search that yields no field reaches the client as a null twin instead
// of a wrapper around nothing.
std::shared_ptr<TCField> FieldTwin(TField *field)
{
    return field ? GetComponentWrapper<TCField>(field, false) : nullptr;
}

// Whether the located record's field holds key under the options Locate was given.
bool Matches(const TField &field, const QVariant &key, bool caseInsensitive, bool partialKey)
{
    // With no options set the comparison stays between variants, not texts, so the stored type of
    // the value still counts.
    if (!caseInsensitive && !partialKey)
        return field.Value() == key;
    // Null matches only null. This must be settled before the texts are compared: a null key turns
    // into an empty text, and every text starts with an empty one, so a partial search would
    // accept any record.
    if (field.IsNull() || key.isNull())
        return field.IsNull() && key.isNull();
    const Qt::CaseSensitivity sensitivity = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const QString text = field.AsString();
    const QString wanted = key.toString();
    // With partialKey the key "Iva" matches "Ivanov"; without it only the whole text does. With
    // caseInsensitive "IVANOV" and "ivanov" are equal in both forms.
    return partialKey ? text.startsWith(wanted, sensitivity) : text.compare(wanted, sensitivity) == 0;
}

} // namespace

TDataSet *TCDataset::DataSet() const
{
    // The cast is unchecked, so this twin must be created around a TDataSet only. Ask and Tell
    // test the result for null before they use it.
    return static_cast<TDataSet *>(GetComponent());
}

int TCDataset::GetFieldCount()
{
    return Ask(0, [](TDataSet &d) { return d.FieldCount(); });
}

std::shared_ptr<TCField> TCDataset::GetField(int index)
{
    // With 5 fields the indexes 0 to 4 are valid, while -1 and 5 throw. A freed dataset gives a
    // null twin for any index, because the range check runs only on a live one.
    return Ask(std::shared_ptr<TCField>(), [index](TDataSet &d) {
        if (index < 0 || index >= d.FieldCount())
            throw EListError(QStringLiteral("Индекс списка вне диапазона (%1)").arg(index));
        return FieldTwin(&d.Field(index));
    });
}

void TCDataset::Append()
{
    Tell([](TDataSet &d) { d.Append(); });
}

void TCDataset::Cancel()
{
    Tell([](TDataSet &d) { d.Cancel(); });
}

void TCDataset::CheckBrowseMode()
{
    Tell([](TDataSet &d) { d.CheckBrowseMode(); });
}

void TCDataset::ClearFields()
{
    Tell([](TDataSet &d) { d.ClearFields(); });
}

void TCDataset::Close()
{
    Tell([](TDataSet &d) { d.Close(); });
}

void TCDataset::Delete()
{
    Tell([](TDataSet &d) { d.Delete(); });
}

void TCDataset::DisableControls()
{
    Tell([](TDataSet &d) { d.DisableControls(); });
}

void TCDataset::Edit()
{
    Tell([](TDataSet &d) { d.Edit(); });
}

void TCDataset::EnableControls()
{
    Tell([](TDataSet &d) { d.EnableControls(); });
}

// Unlike GetField, an unknown name is no error here as long as the dataset itself answers it with
// null.
std::shared_ptr<TCField> TCDataset::FindField(const QString &name)
{
    return Ask(std::shared_ptr<TCField>(), [&](TDataSet &d) { return FieldTwin(d.FindField(name)); });
}

void TCDataset::First()
{
    Tell([](TDataSet &d) { d.First(); });
}

void TCDataset::Insert()
{
    Tell([](TDataSet &d) { d.Insert(); });
}

// The fallback is true, so a client that tests for emptiness first does not go on to read records
// of a freed dataset.
bool TCDataset::GetIsEmpty()
{
    return Ask(true, [](TDataSet &d) { return d.IsEmpty(); });
}

bool TCDataset::GetIsSequenced()
{
    return Ask(false, [](TDataSet &d) { return d.IsSequenced(); });
}

void TCDataset::Last()
{
    Tell([](TDataSet &d) { d.Last(); });
}

bool TCDataset::Locate(const QString &keyFields, const QVariant &keyValues, bool caseInsensitive, bool partialKey)
{
    return Ask(false, [&](TDataSet &d) {
        // The two flags become one bit set for the dataset's own search; the check below takes the
        // same flags, so both judge by the same options.
        const int options = (caseInsensitive ? loCaseInsensitive : 0) | (partialKey ? loPartialKey : 0);
        if (!d.Locate(keyFields, keyValues, options))
            return false;
        // Only a QVariantList counts as several values. For any other type keyFields is used whole
        // as one field name, without splitting at the semicolon.
        if (keyValues.typeId() != QMetaType::QVariantList)
            return Matches(d.FieldByName(keyFields), keyValues, caseInsensitive, partialKey);
        const QStringList names = keyFields.split(QLatin1Char(';'));
        const QVariantList values = keyValues.toList();
        // Values pair with names by position: "A;B" with the values 1 and 2 checks A against 1 and
        // B against 2. A third value has no name, and the size test, which must come before
        // names[i], then answers false.
        for (qsizetype i = 0; i < values.size(); ++i)
            if (i >= names.size() || !Matches(d.FieldByName(names[i]), values[i], caseInsensitive, partialKey))
                return false;
        return true;
    });
}

int TCDataset::MoveBy(int distance)
{
    return Ask(0, [distance](TDataSet &d) { return d.MoveBy(distance); });
}

void TCDataset::Next()
{
    Tell([](TDataSet &d) { d.Next(); });
}

void TCDataset::Open()
{
    Tell([](TDataSet &d) { d.Open(); });
}

void TCDataset::Post()
{
    Tell([](TDataSet &d) { d.Post(); });
}

void TCDataset::Prior()
{
    Tell([](TDataSet &d) { d.Prior(); });
}

void TCDataset::Refresh()
{
    Tell([](TDataSet &d) { d.Refresh(); });
}

bool TCDataset::GetBof()
{
    return Ask(true, [](TDataSet &d) { return d.Bof(); });
}

// Bytes become two hexadecimal digits each, so 0A FF travels as "0aff". GotoBookmark turns the
// text back into the same bytes; the two must change together.
QString TCDataset::GetBookmark()
{
    return Ask(QString(), [](TDataSet &d) { return QString::fromLatin1(d.GetBookmark().toHex()); });
}

void TCDataset::GotoBookmark(const QString &text)
{
    Tell([&](TDataSet &d) { d.GotoBookmark(QByteArray::fromHex(text.toLatin1())); });
}

bool TCDataset::GetCanModify()
{
    return Ask(false, [](TDataSet &d) { return d.CanModify(); });
}

// The fallback is true, as in GetBof, so a client's loop that runs until Eof ends when the dataset
// is freed on the way.
bool TCDataset::GetEof()
{
    return Ask(true, [](TDataSet &d) { return d.Eof(); });
}

int TCDataset::GetRecordCount()
{
    return Ask(0, [](TDataSet &d) { return d.RecordCount(); });
}

int TCDataset::GetRecNo()
{
    return Ask(0, [](TDataSet &d) { return d.RecNo(); });
}

void TCDataset::SetRecNo(int value)
{
    Tell([value](TDataSet &d) { d.SetRecNo(value); });
}

QString TCDataset::GetFilter()
{
    return Ask(QString(), [](TDataSet &d) { return d.Filter(); });
}

void TCDataset::SetFilter(const QString &value)
{
    Tell([&](TDataSet &d) { d.SetFilter(value); });
}

bool TCDataset::GetFiltered()
{
    return Ask(false, [](TDataSet &d) { return d.Filtered(); });
}

void TCDataset::SetFiltered(bool value)
{
    Tell([value](TDataSet &d) { d.SetFiltered(value); });
}

bool TCDataset::GetActive()
{
    return Ask(false, [](TDataSet &d) { return d.Active(); });
}

void TCDataset::SetActive(bool value)
{
    Tell([value](TDataSet &d) { d.SetActive(value); });
}

// Goes through the fields in the dataset's order and ignores case. Where two fields share a
// display name the first one wins, and no match gives a null twin, not an error.
std::shared_ptr<TCField> TCDataset::FieldByDisplayName(const QString &text)
{
    return Ask(std::shared_ptr<TCField>(), [&](TDataSet &d) -> std::shared_ptr<TCField> {
        for (TField *field : d.Fields())
            if (field->DisplayName().compare(text, Qt::CaseInsensitive) == 0)
                return FieldTwin(field);
        return nullptr;
    });
}

QString TCDataset::GetIndexNames()
{
    return Ask(QString(), [](TDataSet &d) -> QString {
        auto *table = qobject_cast<TTable *>(&d);
        if (!table)
            throw EDataLayerError(QStringLiteral("Список индексов есть только у таблиц BDE"));
        // The names come back as one text joined with semicolons, so two indexes A and B read as
        // "A;B".
        return table->GetIndexNames().join(QLatin1Char(';'));
    });
}

QString TCDataset::GetIndexName()
{
    // Every other dataset answers empty.
    return Ask(QString(), [](TDataSet &d) {
        auto *table = qobject_cast<TTable *>(&d);
        return table ? table->IndexName() : QString();
    });
}

void TCDataset::SetIndexName(const QString &text)
{
    // Only tables of the BDE kind take an index name: a text naming one of the table's
    // indexes selects that index, any other text is taken as index field names. An open table
    // opens again in the new order. Errors are dropped; every other dataset ignores the call.
    Tell([&](TDataSet &d) {
        auto *table = qobject_cast<TTable *>(&d);
        if (!table)
            return;
        try {
            // Read before the index changes, so that a table that was closed is not opened by the
            // call.
            const bool wasActive = table->Active();
            QStringList indexes;
            // If the index list can't be read it stays empty, and the text is then taken as field
            // names instead of ending the call.
            try {
                indexes = table->GetIndexNames();
            } catch (const std::exception &) {
            }
            // The name test ignores case. An empty text never counts as an index name and goes to
            // SetIndexFieldNames.
            if (!text.isEmpty() && indexes.contains(text, Qt::CaseInsensitive))
                table->SetIndexName(text);
            else
                table->SetIndexFieldNames(text);
            if (wasActive)
                table->Open();
        } catch (const std::exception &) {
        }
    });
}
