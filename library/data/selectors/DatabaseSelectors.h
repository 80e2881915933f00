#pragma once

#include "library/data/selectors/LinkedComponentSelector.h"
#include "platform/com/Guid.h"

class TDatabaseInterface;
class TDatabaseInterfaceHolder;
class TDataFieldSelector;
class TDataSetSelector;
class TDatabaseSelector;
class TLinkedDatabase;
class TLinkedDataset;

// The first combo of the chain: the documents a holder offers, by name.
class TInterfaceSelector : public TLinkedComponentSelector
{
    Q_OBJECT
public:
    using TLinkedComponentSelector::TLinkedComponentSelector;

    void SetInterfaces(TDatabaseInterfaceHolder *holder);
    // The current document is marked " (текущий интерфейс)" in the list.
    void SetCurrentInterface(TDatabaseInterface *document);
    TDatabaseSelector *DatabaseSelector() const;
    void SetDatabaseSelector(TDatabaseSelector *selector);

    TDatabaseInterface *GetSelected() const;
    TGUID GetSelectedId() const;
    // Selects the document with the id (else the none item or nothing) and hands the
    // selection to the database combo, also when the search fails.
    void SelectById(const TGUID &id);
    void SelectInterface(TDatabaseInterface *document);

protected:
    void FillItems() override;
    void SelectRemembered() override { SelectById(remembered); }
    void Change() override;

private:
    void PassDown();
    TDatabaseInterfaceHolder *holder = nullptr;
    TDatabaseInterface *current = nullptr;
    TGUID remembered{};
};

// The second combo: the linked databases of a document, in the document's order.
class TDatabaseSelector : public TLinkedComponentSelector
{
    Q_OBJECT
public:
    using TLinkedComponentSelector::TLinkedComponentSelector;

    void SetInterface(TDatabaseInterface *document);
    // The current database is marked " (текущая база данных)" in the list.
    void SetCurrentDatabase(TLinkedDatabase *database);
    TDataSetSelector *DatasetSelector() const;
    void SetDatasetSelector(TDataSetSelector *selector);

    TLinkedDatabase *GetSelected() const;
    int GetSelectedId() const;
    void SelectById(int id);
    void SelectDatabase(TLinkedDatabase *database);

protected:
    void FillItems() override;
    void SelectRemembered() override { SelectById(remembered); }
    void Change() override;

private:
    void PassDown();
    TDatabaseInterface *document = nullptr;
    TLinkedDatabase *current = nullptr;
    int remembered = 0;
};

// The third combo: the dataset definitions of a linked database, sorted by name.
class TDataSetSelector : public TLinkedComponentSelector
{
    Q_OBJECT
public:
    using TLinkedComponentSelector::TLinkedComponentSelector;

    void SetDatabase(TLinkedDatabase *database);
    TDataFieldSelector *DataFieldSelector() const;
    void SetDataFieldSelector(TDataFieldSelector *selector);

    TLinkedDataset *GetSelected() const;
    int GetSelectedId() const;
    void SelectById(int id);

protected:
    void FillItems() override;
    void SelectRemembered() override { SelectById(remembered); }
    void Change() override;

private:
    void PassDown();
    TLinkedDatabase *database = nullptr;
    int remembered = 0;
};
