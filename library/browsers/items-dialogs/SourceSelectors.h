#pragma once

#include "library/browsers/items-dialogs/BrowserLinkFrame.h"
#include "platform/com/Guid.h"

#include <QObject>
#include <functional>
#include <vector>

class QComboBox;
class TLinkedDataset;

// The interface, database and dataset combos of a value source (pick list, drop-down list,
// lookup) with the field combos that list the chosen dataset. The interface and database
// combos have an empty none entry standing for the current ones. An id that cannot be found
// now (a document not open) is kept until the user changes that combo or one above it.
class TSourceSelectors : public QObject
{
    Q_OBJECT
public:
    TSourceSelectors(QComboBox &interfaces, QComboBox &databases, QComboBox &datasets,
                     std::vector<QComboBox *> fields, const QString &datasetNoneText, bool currentAsNone,
                     QObject *parent = nullptr);

    // The field combos that list the chosen dataset.
    void SetFieldCombos(std::vector<QComboBox *> combos) { fields = std::move(combos); }
    void Load(const TLinkContext &context, const TGUID &interfaceId, int databaseId, int datasetId);
    TGUID InterfaceId() const;
    int DatabaseId() const;
    int DatasetId() const;
    TLinkedDataset *Dataset() const;

    // After every change the user made to one of the three combos.
    std::function<void()> OnChange;

private:
    void FillDatabases();
    void FillDatasets();
    void FillFields();
    void UserChanged(int level);

    QComboBox &interfaces;
    QComboBox &databases;
    QComboBox &datasets;
    std::vector<QComboBox *> fields;
    QString datasetNoneText;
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
