#pragma once

#include "library/browsers/items/DatasetLinkVariant.h"

#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class TDataFieldSelector;
class TDataSetSelector;
class TDatabaseInterface;
class TDatabaseSelector;
class TInterfaceSelector;
class TDatabaseInterfaceHolder;
class TLinkedDatabase;

// Where the link dialogs find data sources: the interface holder and the interface and
// database of the browser's own definition (all may be none).
struct TLinkContext
{
    TDatabaseInterfaceHolder *Holder = nullptr;
    TLinkedDatabase *CurrentDatabase = nullptr;
    TDatabaseInterface *CurrentInterface = nullptr;
};

// The panel that edits one link: the linked definition with its interface and database, the
// link field, the filter and, for many-to-many links, the intermediate definition.
class TBrowserLinkFrame : public QWidget
{
    Q_OBJECT
public:
    explicit TBrowserLinkFrame(QWidget *parent = nullptr);

    void SetLink(const TDatasetLinkVariant &link, const TLinkContext &context);
    // Writes the controls into link; its condition stays. An id the frame could not resolve
    // is kept until the user changes its selector or one above it.
    void GetLink(TDatasetLinkVariant &link) const;
    // The intermediate definition is offered only for link kind 5.
    void SetSubMode(int subMode);

    std::function<void(QObject *sender)> OnModified;

private:
    template <typename Selector>
    Selector *AddSelector(const QString &name, const QString &caption, QLabel **label = nullptr);
    void InterfaceChanged();
    void DatabaseChanged();
    // The databases of the selected interface, else of the current one.
    void PassInterface();
    // The selected database, else the current one, to both dataset combos.
    void PassDatabase();
    void LinkDatasetChanged();
    void InterDatasetChanged();
    void UpdateLinkStates();
    void UpdateInterStates();
    void Modified();

    TLinkContext context;
    TDatasetLinkVariant loaded;
    bool interfaceResolved = true;
    bool databaseResolved = true;
    bool datasetResolved = true;
    bool interResolved = true;
    // The highest selector the user changed: 0 interface, 1 database, 2 link dataset, 4 none.
    int changedLevel = 4;
    bool interChanged = false;
    bool interEnabled = false;
    // Set while the frame fills its controls itself: no change is reported then.
    bool loading = false;
    TInterfaceSelector *interfaceSelector;
    TDatabaseSelector *databaseSelector;
    TDataSetSelector *comboLinkDataset;
    TDataFieldSelector *comboLinkField;
    QLineEdit *editFilter;
    TDataSetSelector *comboInterDataset;
    TDataFieldSelector *comboInterMasterField;
    TDataFieldSelector *comboInterDetailField;
    QLabel *labelLinkField = nullptr;
    QLabel *labelFilter = nullptr;
    QLabel *labelInterDataset = nullptr;
    QLabel *labelInterFields = nullptr;
};
