#pragma once

#include "library/data/automation/LayerTwin.h"
#include "platform/com/Guid.h"

class TCDatabaseInterface;
class TCLinkedDatabase;
class TCLinkedDataset;
class TDatabaseInterfaceHolder;

// The automation twin of a holder's document list, its methods in the interface's order.
class TCDatabaseInterfaces : public TLayerTwin
{
    Q_OBJECT

public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{60080010-170B-11D7-A13A-0050BF5A903A}");

    explicit TCDatabaseInterfaces(TDatabaseInterfaceHolder *holder);
    TDatabaseInterfaceHolder *Holder() const;

    Q_INVOKABLE std::shared_ptr<TCDatabaseInterface> New();
    Q_INVOKABLE std::shared_ptr<TCDatabaseInterface> Open(const QString &fileName);
    Q_INVOKABLE void Remove(int index);
    Q_INVOKABLE void Reload(int index);
    Q_INVOKABLE void Clear();
    // A text that is no braced GUID fails the call.
    Q_INVOKABLE std::shared_ptr<TCDatabaseInterface> InterfaceById(const QString &guid);
    Q_INVOKABLE std::shared_ptr<TCDatabaseInterface> InterfaceByName(const QString &name);
    Q_INVOKABLE std::shared_ptr<TCLinkedDatabase> DatabaseById(const QString &guid, int databaseId);
    Q_INVOKABLE std::shared_ptr<TCLinkedDatabase> DatabaseByName(const QString &interfaceName,
                                                                 const QString &databaseName);
    Q_INVOKABLE std::shared_ptr<TCLinkedDataset> DatasetById(const QString &guid, int databaseId, int datasetId);
    // An item of that name that is no dataset definition fails the call.
    Q_INVOKABLE std::shared_ptr<TCLinkedDataset> DatasetByName(const QString &interfaceName,
                                                               const QString &databaseName,
                                                               const QString &datasetName);
    Q_INVOKABLE std::shared_ptr<TCDatabaseInterface> Paste();
    Q_INVOKABLE bool GetCanPaste();
    Q_INVOKABLE int GetCount();
    Q_INVOKABLE std::shared_ptr<TCDatabaseInterface> GetItem(int index);
};
