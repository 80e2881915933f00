#pragma once

#include "library/browsers/items-dialogs/BrowserLinkFrame.h"
#include "platform/com/Guid.h"

#include <QObject>
#include <functional>
#include <vector>

class TDataFieldSelector;
class TDataSetSelector;
class TDatabaseSelector;
class TInterfaceSelector;
class TLinkedDataset;

// The interface, database and dataset combos of a value source (pick list, drop-down list,
// lookup) with the field combos that list the chosen dataset. No interface or database
// selected stands for the current ones. An id that cannot be found now (a document not open)
// is kept until the user changes that combo or one above it.
class TSourceSelectors : public QObject
{
    Q_OBJECT
public:
    TSourceSelectors(TInterfaceSelector &interfaces, TDatabaseSelector &databases, TDataSetSelector &datasets,
                     const QString &datasetNoneText, bool currentAsNone, QObject *parent = nullptr);

    // The field combos that list the chosen dataset.
    void SetFieldCombos(std::vector<TDataFieldSelector *> combos) { fields = std::move(combos); }
    void Load(const TLinkContext &context, const TGUID &interfaceId, int databaseId, int datasetId);
    TGUID InterfaceId() const;
    int DatabaseId() const;
    int DatasetId() const;
    TLinkedDataset *Dataset() const;

    // After every change the user made to one of the three combos.
    std::function<void()> OnChange;

private:
    void PassInterface();
    void PassDatabase();
    void PassDataset();
    void UserChanged(int level);

    TInterfaceSelector &interfaces;
    TDatabaseSelector &databases;
    TDataSetSelector &datasets;
    std::vector<TDataFieldSelector *> fields;
    bool currentAsNone;
    TLinkContext context;
    TGUID storedInterface;
    int storedDatabase = 0;
    int storedDataset = 0;
    bool interfaceResolved = true;
    bool databaseResolved = true;
    bool datasetResolved = true;
    int changedLevel = 3;
};
