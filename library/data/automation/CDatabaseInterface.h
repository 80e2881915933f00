/*
 * Declares the twin through which automation clients work with one document. The Q_INVOKABLE
 * methods make up the client interface, while the constructor and Document() are for C++ code
 * only. Properties appear as getter and setter pairs, and related objects come back as shared
 * twins.
 */
#pragma once

#include "library/data/automation/LayerTwin.h"
#include "platform/com/Guid.h"

// Forward declarations are enough for the pointers below; code that uses the returned twins needs
// their own headers.
class TCDatabaseInterfaces;
class TCLinkedDatabase;
class TDatabaseInterface;

// The automation twin of a document, its methods in the interface's order.
class TCDatabaseInterface : public TLayerTwin
{
    Q_OBJECT

public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{60080006-170B-11D7-A13A-0050BF5A903A}");

    explicit TCDatabaseInterface(TDatabaseInterface *document);
    // Nil once the document is gone, so test it before use.
    TDatabaseInterface *Document() const;

    Q_INVOKABLE void SaveToFile(const QString &fileName);
    Q_INVOKABLE void LoadFromFile(const QString &fileName);
    Q_INVOKABLE void Save();
    Q_INVOKABLE void SaveAs(const QString &fileName);
    Q_INVOKABLE void Open(const QString &fileName);
    Q_INVOKABLE void CopyToClipboard();
    Q_INVOKABLE void PasteFromClipboard();
    Q_INVOKABLE bool GetCanPaste();
    Q_INVOKABLE std::shared_ptr<TCLinkedDatabase> DatabaseByName(const QString &name);
    Q_INVOKABLE std::shared_ptr<TCLinkedDatabase> DatabaseById(int id);
    Q_INVOKABLE void Clear();
    Q_INVOKABLE int GetDatabaseCount();
    // index runs from 0 to GetDatabaseCount() - 1; another value fails the call.
    Q_INVOKABLE std::shared_ptr<TCLinkedDatabase> GetDatabase(int index);
    Q_INVOKABLE QString GetFileName();
    Q_INVOKABLE QString GetName();
    Q_INVOKABLE void SetName(const QString &value);
    // The plain password.
    Q_INVOKABLE QString GetPassword();
    Q_INVOKABLE void SetPassword(const QString &value);
    Q_INVOKABLE QString GetCopyright();
    Q_INVOKABLE void SetCopyright(const QString &value);
    Q_INVOKABLE QString GetLocationText();
    // True when detached, as is GetIsUntitled; the other flags then answer false.
    Q_INVOKABLE bool GetPasswordProtected();
    Q_INVOKABLE bool GetModified();
    Q_INVOKABLE void SetModified(bool value);
    Q_INVOKABLE QString GetAuthor();
    Q_INVOKABLE void SetAuthor(const QString &value);
    Q_INVOKABLE QString GetNotes();
    Q_INVOKABLE void SetNotes(const QString &value);
    Q_INVOKABLE bool GetIsUntitled();
    // Nil for a document without holder.
    Q_INVOKABLE std::shared_ptr<TCDatabaseInterfaces> GetInterfaces();
    // The document's GUID as text.
    Q_INVOKABLE QString GetId();
};
