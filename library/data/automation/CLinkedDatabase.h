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
public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{6008000C-170B-11D7-A13A-0050BF5A903A}");

    explicit TCLinkedDatabase(TLinkedDatabase *database);
    TLinkedDatabase *Database() const;

    int GetImageIndex();
    QString GetTypeCaption(bool longCaption);
    // A nil folder stands for the root folder.
    bool SelectItems(const std::shared_ptr<TComAutoObject> &folder);
    bool ImportQueryFiles(const std::shared_ptr<TComAutoObject> &folder);
    std::shared_ptr<TCDatabaseInterface> GetInterface();
    std::shared_ptr<TCLinkedDatabaseItem> ItemByName(const QString &name);
    std::shared_ptr<TCLinkedDatabaseItem> ItemById(int id);
    std::shared_ptr<TCLinkedDataset> DatasetByName(const QString &name);
    std::shared_ptr<TCLinkedDataset> DatasetById(int id);
    void Connect();
    void CheckConnected();
    void CheckClosed();
    void CopyToClipboard();
    void Open();
    void Close();
    int GetOpenCount();
    std::shared_ptr<TCLinkedDatabaseFolder> GetItems();
    QString GetName();
    void SetName(const QString &value);
    int GetIndex();
    int GetState();
    QString GetStateText();
    bool GetConnected();
    bool GetLoginPrompt();
    void SetLoginPrompt(bool value);
    bool GetKeepConnection();
    void SetKeepConnection(bool value);
    int GetId();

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
