#pragma once

#include "library/data/automation/LayerTwin.h"
#include "platform/com/Guid.h"

class TCDataset;
class TCLinkedDatabase;
class TCLinkedDatabaseFolder;
class TLinkedDatabaseFolder;
class TLinkedDatabaseItem;
class TLinkedDataset;

// The automation twin of an item of a database's tree, its nine methods in the interface's
// order; folders and dataset definitions continue it.
class TCLinkedDatabaseItem : public TLayerTwin
{
public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{60080008-170B-11D7-A13A-0050BF5A903A}");

    explicit TCLinkedDatabaseItem(TLinkedDatabaseItem *item);
    TLinkedDatabaseItem *Item() const;

    int GetImageIndex();
    QString GetTypeCaption();
    void CopyToClipboard();
    std::shared_ptr<TCLinkedDatabase> GetDatabase();
    // Nil for a root folder.
    std::shared_ptr<TCLinkedDatabaseFolder> GetParent();
    int GetId();
    QString GetName();
    void SetName(const QString &value);
    // The item's address, for clients that keep it as an opaque key; arguments passed back
    // to the layer are never unwrapped through it.
    const void *GetNativeObject();
};

class TCLinkedDatabaseFolder : public TCLinkedDatabaseItem
{
public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{6008000A-170B-11D7-A13A-0050BF5A903A}");

    explicit TCLinkedDatabaseFolder(TLinkedDatabaseFolder *folder);
    TLinkedDatabaseFolder *Folder() const;

    int GetCount();
    std::shared_ptr<TCLinkedDatabaseItem> GetItem(int index);
    void Clear();
    std::shared_ptr<TCLinkedDatabaseFolder> AddFolder();
    std::shared_ptr<TCLinkedDatabaseItem> PasteItem();
    bool GetCanPaste();
};
