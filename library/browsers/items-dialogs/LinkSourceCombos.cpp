/*
 * Fills combo boxes with interfaces, databases, dataset definitions and fields, and translates
 * between the current entry and an id. Entries of the first three kinds carry a bare object
 * pointer as item data, which the select and read functions cast back. Signals are blocked during
 * filling and selecting, so a caller has to refresh dependent combo boxes itself. The combo boxes
 * do not own the objects and must be refilled before these are destroyed.
 */
#include "library/browsers/items-dialogs/LinkSourceCombos.h"

#include "library/data/databases/LinkedDatabase.h"
#include "library/data/documents/DatabaseInterface.h"
#include "library/data/items/LinkedDataset.h"
#include "library/data/registry/DatabaseInterfaceHolder.h"

#include "platform/data/Field.h"
#include "platform/data/dataset/DataSetBase.h"

#include <QComboBox>
#include <QSet>
#include <memory>
#include <QSignalBlocker>

namespace {

// T must be the type the combo was filled with, since the void pointer carries no type to check.
// The result is null for index -1 and for a none entry.
template <typename T>
T *ObjectAt(const QComboBox &combo, int index)
{
    if (index < 0)
        return nullptr;
    return static_cast<T *>(combo.itemData(index).value<void *>());
}

template <typename T, typename IdOf>
bool SelectBy(QComboBox &combo, IdOf matches)
{
    const QSignalBlocker blocker(combo);
    // A none entry yields a null object and is passed over, so the predicate is only called with a
    // real one.
    for (int i = 0; i < combo.count(); ++i)
        if (const T *object = ObjectAt<T>(combo, i); object && matches(*object)) {
            combo.setCurrentIndex(i);
            return true;
        }
    // Only entry 0 can be the none entry, as it is added before the others. With it an unknown id
    // selects index 0; without it, or in an empty combo, the index becomes -1.
    const bool hasNone = combo.count() > 0 && !ObjectAt<T>(combo, 0);
    combo.setCurrentIndex(hasNone ? 0 : -1);
    return false;
}

void AddNone(QComboBox &combo, const QString &noneText)
{
    if (!noneText.isEmpty())
        combo.addItem(noneText, QVariant::fromValue<void *>(nullptr));
}

} // namespace

void FillInterfaceCombo(QComboBox &combo, TDatabaseInterfaceHolder *holder, TDatabaseInterface *current)
{
    // Clearing the combo and adding the first entry both change the current index, which would
    // otherwise be signalled halfway through the fill.
    const QSignalBlocker blocker(combo);
    combo.clear();
    // The combo is already cleared here, so a missing holder leaves it empty and not with stale
    // entries.
    if (!holder)
        return;
    QStringList names;
    QList<TDatabaseInterface *> documents;
    GetDatabaseInterfaceNames(*holder, names, documents);
    for (int i = 0; i < names.size() && i < documents.size(); ++i) {
        // The mark is display text only; selection goes by the stored object, so it never has to
        // be stripped off again.
        const QString suffix = documents[i] == current ? QStringLiteral(" (текущий интерфейс)") : QString();
        combo.addItem(names[i] + suffix, QVariant::fromValue<void *>(documents[i]));
    }
}

void FillDatabaseCombo(QComboBox &combo, TDatabaseInterface *document, TLinkedDatabase *current)
{
    const QSignalBlocker blocker(combo);
    combo.clear();
    if (!document)
        return;
    for (int i = 0; i < document->GetDatabaseCount(); ++i) {
        TLinkedDatabase *database = document->GetDatabase(i);
        const QString suffix = database == current ? QStringLiteral(" (текущая база данных)") : QString();
        combo.addItem(database->Name() + suffix, QVariant::fromValue<void *>(database));
    }
}

void FillDatasetCombo(QComboBox &combo, TLinkedDatabase *database, const QString &noneText)
{
    const QSignalBlocker blocker(combo);
    combo.clear();
    // Added before the database is checked, so the none entry can be chosen even when there is no
    // database.
    AddNone(combo, noneText);
    if (!database)
        return;
    QStringList names;
    QList<TLinkedDataset *> datasets;
    database->GetDatasets(names, datasets);
    for (int i = 0; i < names.size() && i < datasets.size(); ++i)
        combo.addItem(names[i], QVariant::fromValue<void *>(datasets[i]));
}

void FillFieldCombo(QComboBox &combo, TLinkedDataset *dataset)
{
    const QSignalBlocker blocker(combo);
    // Saved first because clear() also empties the edit line.
    const QString text = combo.currentText();
    combo.clear();
    const QStringList names = dataset ? DefinitionFieldNames(*dataset, true) : QStringList();
    combo.addItems(names);
    // A name that is not listed gives index -1, which clears the edit line. The text is therefore
    // put back last, so a field name missing from this dataset survives.
    combo.setCurrentIndex(int(names.indexOf(text)));
    combo.setEditText(text);
}

QStringList DefinitionFieldNames(TLinkedDataset &dataset, bool listableOnly)
{
    // Consulted only when listableOnly is set; otherwise fields of these types are returned too.
    static const QSet<TFieldType> unlisted = {ftBytes, ftVarBytes, ftBlob, ftMemo, ftGraphic, ftFmtMemo,
                                              ftParadoxOle, ftDBaseOle, ftTypedBinary, ftCursor, ftADT,
                                              ftArray, ftReference, ftDataSet};
    QStringList names;
    try {
        // The dataset exists only to read its fields, and the unique_ptr deletes it on every way
        // out, an exception included.
        std::unique_ptr<TDataSet> live(dataset.CreateDataset(nullptr, false));
        if (live)
            for (const TField *field : live->Fields())
                if (!listableOnly || !unlisted.contains(field->DataType()))
                    names.append(field->FieldName());
    } catch (const std::exception &) {
        // A definition whose dataset cannot be made has no fields to offer.
    }
    return names;
}

bool SelectInterfaceById(QComboBox &combo, const TGUID &id)
{
    // Ids are compared through the objects, so the entry texts and their suffixes play no part.
    return SelectBy<TDatabaseInterface>(combo, [&](const TDatabaseInterface &document) { return document.Id() == id; });
}

bool SelectDatabaseById(QComboBox &combo, int id)
{
    return SelectBy<TLinkedDatabase>(combo, [&](const TLinkedDatabase &database) { return database.Id() == id; });
}

bool SelectDatasetById(QComboBox &combo, int id)
{
    return SelectBy<TLinkedDataset>(combo, [&](const TLinkedDataset &dataset) { return dataset.Id() == id; });
}

TDatabaseInterface *SelectedInterface(const QComboBox &combo)
{
    return ObjectAt<TDatabaseInterface>(combo, combo.currentIndex());
}

TLinkedDatabase *SelectedDatabase(const QComboBox &combo)
{
    return ObjectAt<TLinkedDatabase>(combo, combo.currentIndex());
}

TLinkedDataset *SelectedDataset(const QComboBox &combo)
{
    return ObjectAt<TLinkedDataset>(combo, combo.currentIndex());
}

TGUID SelectedInterfaceId(const QComboBox &combo)
{
    const TDatabaseInterface *document = SelectedInterface(combo);
    // No current entry and the none entry both come out as a default TGUID.
    return document ? document->Id() : TGUID();
}

int SelectedDatabaseId(const QComboBox &combo)
{
    const TLinkedDatabase *database = SelectedDatabase(combo);
    // Likewise 0 stands for no database, so a caller cannot tell an empty choice from an object
    // whose id is 0.
    return database ? database->Id() : 0;
}

int SelectedDatasetId(const QComboBox &combo)
{
    const TLinkedDataset *dataset = SelectedDataset(combo);
    // Selecting the none entry yields 0, as does a combo with no current entry.
    return dataset ? dataset->Id() : 0;
}
