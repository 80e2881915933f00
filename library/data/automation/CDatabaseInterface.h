#pragma once

#include "library/data/automation/LayerTwin.h"
#include "platform/com/Guid.h"

class TCDatabaseInterfaces;
class TCLinkedDatabase;
class TDatabaseInterface;

// The automation twin of a document, its methods in the interface's order.
class TCDatabaseInterface : public TLayerTwin
{
public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{60080006-170B-11D7-A13A-0050BF5A903A}");

    explicit TCDatabaseInterface(TDatabaseInterface *document);
    TDatabaseInterface *Document() const;

    void SaveToFile(const QString &fileName);
    void LoadFromFile(const QString &fileName);
    void Save();
    void SaveAs(const QString &fileName);
    void Open(const QString &fileName);
    void CopyToClipboard();
    void PasteFromClipboard();
    bool GetCanPaste();
    std::shared_ptr<TCLinkedDatabase> DatabaseByName(const QString &name);
    std::shared_ptr<TCLinkedDatabase> DatabaseById(int id);
    void Clear();
    int GetDatabaseCount();
    std::shared_ptr<TCLinkedDatabase> GetDatabase(int index);
    QString GetFileName();
    QString GetName();
    void SetName(const QString &value);
    // The plain password.
    QString GetPassword();
    void SetPassword(const QString &value);
    QString GetCopyright();
    void SetCopyright(const QString &value);
    QString GetLocationText();
    bool GetPasswordProtected();
    bool GetModified();
    void SetModified(bool value);
    QString GetAuthor();
    void SetAuthor(const QString &value);
    QString GetNotes();
    void SetNotes(const QString &value);
    bool GetIsUntitled();
    // Nil for a document without holder.
    std::shared_ptr<TCDatabaseInterfaces> GetInterfaces();
    QString GetId();
};
