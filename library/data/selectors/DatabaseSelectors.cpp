/*
 * Links three combos so that each lists what the selection above it contains: documents of a
 * holder, databases of a document, datasets of a database, and after them the field combo.
 * SelectById and Change both run PassDown, which gives the selected object to the next combo's
 * setter; that combo refills, selects its remembered id again and passes its own selection further
 * down. FillItems must note the selected id before it clears the list, or the refill would have
 * nothing to look for. Items carry plain pointers, so a listed object has to outlive its item.
 */
#include "library/data/selectors/DatabaseSelectors.h"

#include "library/data/databases/LinkedDatabase.h"
#include "library/data/documents/DatabaseInterface.h"
#include "library/data/items/LinkedDataset.h"
#include "library/data/registry/DatabaseInterfaceHolder.h"
#include "library/data/selectors/DataFieldSelector.h"

void TInterfaceSelector::SetInterfaces(TDatabaseInterfaceHolder *value)
{
    // Setting the same holder again does nothing, so documents added to it since aren't picked up
    // this way.
    if (value == holder)
        return;
    holder = value;
    Refill();
}

void TInterfaceSelector::SetCurrentInterface(TDatabaseInterface *document)
{
    if (document == current)
        return;
    current = document;
    // The mark of the current document is part of the item text, so the list has to be built again
    // to move it.
    Refill();
}

TDatabaseSelector *TInterfaceSelector::DatabaseSelector() const
{
    // Null when no combo is linked or the linked one is of another class; PassDown then does
    // nothing.
    return qobject_cast<TDatabaseSelector *>(LinkedSelector());
}

void TInterfaceSelector::SetDatabaseSelector(TDatabaseSelector *selector)
{
    SetLinkedSelector(selector);
}

TDatabaseInterface *TInterfaceSelector::GetSelected() const
{
    return static_cast<TDatabaseInterface *>(SelectedObject());
}

TGUID TInterfaceSelector::GetSelectedId() const
{
    const TDatabaseInterface *document = GetSelected();
    return document ? document->Id() : TGUID{};
}

void TInterfaceSelector::SelectById(const TGUID &id)
{
    // If the search throws, the database combo still gets the selection as it stands, so that it
    // doesn't go on showing another document's databases; the error then goes on to the caller.
    try {
        SelectObject([&id](void *object) { return static_cast<TDatabaseInterface *>(object)->Id() == id; });
    } catch (...) {
        PassDown();
        throw;
    }
    PassDown();
}

// Goes by id and not by pointer, so the first listed document with an equal id is selected. Null
// selects the none item, or nothing when there is none.
void TInterfaceSelector::SelectInterface(TDatabaseInterface *document)
{
    if (document)
        SelectById(document->Id());
    else
        SetItemIndex(NoneText().isEmpty() ? -1 : 0);
}

void TInterfaceSelector::FillItems()
{
    remembered = GetSelectedId();
    clear();
    if (!holder)
        return;
    QStringList names;
    QList<TDatabaseInterface *> documents;
    // The two lists run in parallel: names[i] belongs to documents[i].
    GetDatabaseInterfaceNames(*holder, names, documents);
    for (int i = 0; i < names.size(); ++i)
        AddObjectItem(documents[i] == current ? names[i] + QStringLiteral(" (текущий интерфейс)") : names[i],
                      documents[i]);
}

void TInterfaceSelector::Change()
{
    // The next combo is brought up to date before the base class handles the change.
    PassDown();
    TLinkedComponentSelector::Change();
}

void TInterfaceSelector::PassDown()
{
    // A null selection is passed on too; it empties the next combo down to its none item.
    if (TDatabaseSelector *next = DatabaseSelector())
        next->SetInterface(GetSelected());
}

void TDatabaseSelector::SetInterface(TDatabaseInterface *value)
{
    // Selections can arrive twice, from SelectById and from Change; the second finds the same
    // document and costs no rebuild.
    if (value == document)
        return;
    document = value;
    Refill();
}

void TDatabaseSelector::SetCurrentDatabase(TLinkedDatabase *database)
{
    if (database == current)
        return;
    current = database;
    Refill();
}

TDataSetSelector *TDatabaseSelector::DatasetSelector() const
{
    return qobject_cast<TDataSetSelector *>(LinkedSelector());
}

void TDatabaseSelector::SetDatasetSelector(TDataSetSelector *selector)
{
    SetLinkedSelector(selector);
}

TLinkedDatabase *TDatabaseSelector::GetSelected() const
{
    return static_cast<TLinkedDatabase *>(SelectedObject());
}

int TDatabaseSelector::GetSelectedId() const
{
    const TLinkedDatabase *database = GetSelected();
    // Zero stands for no selection and is what a refill then looks for.
    return database ? database->Id() : 0;
}

// Searches only the databases listed now. An id that isn't among them falls back to the none item
// or to nothing, and that null selection is passed down.
void TDatabaseSelector::SelectById(int id)
{
    SelectObject([id](void *object) { return static_cast<TLinkedDatabase *>(object)->Id() == id; });
    PassDown();
}

void TDatabaseSelector::SelectDatabase(TLinkedDatabase *database)
{
    if (database)
        SelectById(database->Id());
    else
        SetItemIndex(NoneText().isEmpty() ? -1 : 0);
}

void TDatabaseSelector::FillItems()
{
    remembered = GetSelectedId();
    clear();
    if (!document)
        return;
    for (int i = 0; i < document->GetDatabaseCount(); ++i) {
        TLinkedDatabase *database = document->GetDatabase(i);
        // The mark changes only the shown text; selection goes by the object, so it doesn't
        // disturb the search by id.
        AddObjectItem(database == current ? database->Name() + QStringLiteral(" (текущая база данных)")
                                          : database->Name(),
                      database);
    }
}

void TDatabaseSelector::Change()
{
    PassDown();
    TLinkedComponentSelector::Change();
}

void TDatabaseSelector::PassDown()
{
    if (TDataSetSelector *next = DatasetSelector())
        next->SetDatabase(GetSelected());
}

void TDataSetSelector::SetDatabase(TLinkedDatabase *value)
{
    if (value == database)
        return;
    database = value;
    Refill();
}

TDataFieldSelector *TDataSetSelector::DataFieldSelector() const
{
    return qobject_cast<TDataFieldSelector *>(LinkedSelector());
}

void TDataSetSelector::SetDataFieldSelector(TDataFieldSelector *selector)
{
    SetLinkedSelector(selector);
}

TLinkedDataset *TDataSetSelector::GetSelected() const
{
    return static_cast<TLinkedDataset *>(SelectedObject());
}

int TDataSetSelector::GetSelectedId() const
{
    const TLinkedDataset *dataset = GetSelected();
    return dataset ? dataset->Id() : 0;
}

void TDataSetSelector::SelectById(int id)
{
    SelectObject([id](void *object) { return static_cast<TLinkedDataset *>(object)->Id() == id; });
    PassDown();
}

void TDataSetSelector::FillItems()
{
    remembered = GetSelectedId();
    clear();
    if (!database)
        return;
    QStringList names;
    QList<TLinkedDataset *> datasets;
    // Fills both lists in step, so that names[i] describes datasets[i].
    database->GetDatasets(names, datasets);
    for (int i = 0; i < names.size(); ++i)
        AddObjectItem(names[i], datasets[i]);
}

void TDataSetSelector::Change()
{
    PassDown();
    TLinkedComponentSelector::Change();
}

void TDataSetSelector::PassDown()
{
    // The last link: the field combo asks the dataset it receives for its columns.
    if (TDataFieldSelector *next = DataFieldSelector())
        next->SetDataset(GetSelected());
}
