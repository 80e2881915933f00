#pragma once

#include "library/data/automation/LayerTwin.h"
#include "platform/com/Guid.h"

class TCDatabaseInterface;
class TCLinkedDatabaseFolder;
class TCLinkedDatabaseItem;
class TCLinkedDataset;
class TLinkedDatabase;

// The automation twin of a linked database, its methods in the interface's order. Detached,
// it answers an empty name, state 0, and -1 for the image index, the index and the open count.
class TCLinkedDatabase : public TLayerTwin
{
    Q_OBJECT

public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{6008000C-170B-11D7-A13A-0050BF5A903A}");

    explicit TCLinkedDatabase(TLinkedDatabase *database);
    TLinkedDatabase *Database() const;

    Q_INVOKABLE int GetImageIndex();
    Q_INVOKABLE QString GetTypeCaption(bool longCaption);
    // A nil folder stands for the root folder.
    Q_INVOKABLE bool SelectItems(const std::shared_ptr<TComAutoObject> &folder);
    Q_INVOKABLE bool ImportQueryFiles(const std::shared_ptr<TComAutoObject> &folder);
    Q_INVOKABLE std::shared_ptr<TCDatabaseInterface> GetInterface();
    Q_INVOKABLE std::shared_ptr<TCLinkedDatabaseItem> ItemByName(const QString &name);
    Q_INVOKABLE std::shared_ptr<TCLinkedDatabaseItem> ItemById(int id);
    Q_INVOKABLE std::shared_ptr<TCLinkedDataset> DatasetByName(const QString &name);
    Q_INVOKABLE std::shared_ptr<TCLinkedDataset> DatasetById(int id);
    Q_INVOKABLE void Connect();
    Q_INVOKABLE void CheckConnected();
    Q_INVOKABLE void CheckClosed();
    Q_INVOKABLE void CopyToClipboard();
    Q_INVOKABLE void Open();
    Q_INVOKABLE void Close();
    Q_INVOKABLE int GetOpenCount();
    Q_INVOKABLE std::shared_ptr<TCLinkedDatabaseFolder> GetItems();
    Q_INVOKABLE QString GetName();
    Q_INVOKABLE void SetName(const QString &value);
    Q_INVOKABLE int GetIndex();
    Q_INVOKABLE int GetState();
    Q_INVOKABLE QString GetStateText();
    Q_INVOKABLE bool GetConnected();
    Q_INVOKABLE bool GetLoginPrompt();
    Q_INVOKABLE void SetLoginPrompt(bool value);
    Q_INVOKABLE bool GetKeepConnection();
    Q_INVOKABLE void SetKeepConnection(bool value);
    Q_INVOKABLE int GetId();

protected:
    // Runs change on the database and marks its document modified.
    template <typename Target, typename Change> void Modify(Target *target, Change change)
    {
        Tell(target, [&](Target &t) {
            change(t);
            t.Interface().SetModified(true);
        });
    }
};
