#pragma once

#include "library/core/automation/ComAutoObject.h"
#include "platform/com/Guid.h"

#include <QList>
#include <QString>
#include <QStringList>

class TDatabaseInterface;
class TFileClient;
class TLinkedDatabase;
class TLinkedDataset;

// What the layer expects of the host that opens documents: the file clients of the documents
// it opened (one reference each), the login and modification hooks, and the documents it
// offers to lookups. Removing or clearing a client, or freeing the holder, hands a document
// that points to this holder on to another holder still holding it, else to nil.
class TDatabaseInterfaceHolder : public TAutomationObjectHolder
{
public:
    TDatabaseInterfaceHolder();
    // Releases every client.
    virtual ~TDatabaseInterfaceHolder();
    TDatabaseInterfaceHolder(const TDatabaseInterfaceHolder &) = delete;
    TDatabaseInterfaceHolder &operator=(const TDatabaseInterfaceHolder &) = delete;

    QList<TFileClient *> &Clients() { return clients; }
    const QList<TFileClient *> &Clients() const { return clients; }
    bool HoldsDocument(const TDatabaseInterface *document) const;

    // An untitled document of this holder became modified.
    virtual void NotifyModified(TDatabaseInterface &document);
    // Asked first when a database of one of the documents needs a login.
    virtual void LoginDatabase(const QString &databaseName, QString &userName, QString &password, bool &handled);
    // Appends every document the holder can see; its own by default.
    virtual void ListInterfaces(QList<TDatabaseInterface *> &list);

protected:
    // Its automation twin, made on first request.
    std::shared_ptr<TComAutoObject> CreateTwin() override;

private:
    QList<TFileClient *> clients;
};

// The document of a client of the layer's file type; nil without data.
TDatabaseInterface *ClientDocument(const TFileClient *client);

TDatabaseInterface *NewDatabaseInterface(TDatabaseInterfaceHolder &holder);
TDatabaseInterface *OpenDatabaseInterface(TDatabaseInterfaceHolder &holder, const QString &fileName);
void RemoveDatabaseInterface(TDatabaseInterfaceHolder &holder, int index);
void ReloadDatabaseInterface(TDatabaseInterfaceHolder &holder, int index);
void ClearDatabaseInterfaces(TDatabaseInterfaceHolder &holder);
int GetDatabaseInterfaceCount(const TDatabaseInterfaceHolder &holder);
TDatabaseInterface *GetDatabaseInterface(const TDatabaseInterfaceHolder &holder, int index);
// The names of the documents of ListInterfaces; each line's document at the same index.
void GetDatabaseInterfaceNames(TDatabaseInterfaceHolder &holder, QStringList &names,
                               QList<TDatabaseInterface *> &documents);
TDatabaseInterface *FindDatabaseInterfaceById(TDatabaseInterfaceHolder &holder, const TGUID &id);
TDatabaseInterface *FindDatabaseInterfaceByName(TDatabaseInterfaceHolder &holder, const QString &name);
TLinkedDatabase *FindLinkedDatabase(TDatabaseInterfaceHolder &holder, const TGUID &interfaceId, int databaseId);
TLinkedDataset *FindLinkedDataset(TDatabaseInterfaceHolder &holder, const TGUID &interfaceId, int databaseId,
                                  int datasetId);
TLinkedDatabase *FindLinkedDatabaseByName(TDatabaseInterfaceHolder &holder, const QString &interfaceName,
                                          const QString &databaseName);
TLinkedDataset *FindLinkedDatasetByName(TDatabaseInterfaceHolder &holder, const QString &interfaceName,
                                        const QString &databaseName, const QString &datasetName);
TDatabaseInterface *PasteDatabaseInterface(TDatabaseInterfaceHolder &holder);
bool CanPasteDatabaseInterface(TDatabaseInterfaceHolder &holder);
