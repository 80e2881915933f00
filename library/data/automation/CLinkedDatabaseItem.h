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
    Q_OBJECT

public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{60080008-170B-11D7-A13A-0050BF5A903A}");

    explicit TCLinkedDatabaseItem(TLinkedDatabaseItem *item);
    TLinkedDatabaseItem *Item() const;

    Q_INVOKABLE int GetImageIndex();
    Q_INVOKABLE QString GetTypeCaption();
    Q_INVOKABLE void CopyToClipboard();
    Q_INVOKABLE std::shared_ptr<TCLinkedDatabase> GetDatabase();
    // Nil for a root folder.
    Q_INVOKABLE std::shared_ptr<TCLinkedDatabaseFolder> GetParent();
    Q_INVOKABLE int GetId();
    Q_INVOKABLE QString GetName();
    Q_INVOKABLE void SetName(const QString &value);
    // The item's address, for clients that keep it as an opaque key; arguments passed back
    // to the layer are never unwrapped through it.
    Q_INVOKABLE const void *GetNativeObject();
};

class TCLinkedDatabaseFolder : public TCLinkedDatabaseItem
{
    Q_OBJECT

public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{6008000A-170B-11D7-A13A-0050BF5A903A}");

    explicit TCLinkedDatabaseFolder(TLinkedDatabaseFolder *folder);
    TLinkedDatabaseFolder *Folder() const;

    Q_INVOKABLE int GetCount();
    Q_INVOKABLE std::shared_ptr<TCLinkedDatabaseItem> GetItem(int index);
    Q_INVOKABLE void Clear();
    Q_INVOKABLE std::shared_ptr<TCLinkedDatabaseFolder> AddFolder();
    Q_INVOKABLE std::shared_ptr<TCLinkedDatabaseItem> PasteItem();
    Q_INVOKABLE bool GetCanPaste();
};
