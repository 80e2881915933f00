#pragma once

#include "library/core/automation/ComAutoObject.h"
#include "library/core/containers/Object.h"
#include "library/core/files/FileDocument.h"
#include "platform/com/Guid.h"

#include <QList>
#include <QString>

#include <memory>

class TDatabaseInterfaceHolder;
class TLinkedDatabase;
class TPropertyStream;
class TStream;

// The name of the property stream of a document, in files and on the clipboard.
inline QString DatabaseInterfaceStreamName()
{
    return QStringLiteral("QuelmGIS-DbInt");
}

// Whether a save keeps the previous file as ".gd~" (process-wide; on at start).
extern bool KeepBackupFiles;

// A database-interface document: its linked databases and the keys that describe it. A shared
// data file of the file manager (".gdi"); written as a property stream, read also in the old
// compressed binary form.
class TDatabaseInterface : public TObject,
                           public virtual IFileDocument,
                           public virtual ISharedUseMessage,
                           public TAutomationObjectHolder
{
public:
    explicit TDatabaseInterface(TDatabaseInterfaceHolder *holder = nullptr);
    // Frees the databases.
    ~TDatabaseInterface() override;

    static std::unique_ptr<TDatabaseInterface> CreateNewFile(const QString &fileName);
    static std::unique_ptr<TDatabaseInterface> CreateFromStream(TStream &stream);
    static std::unique_ptr<TDatabaseInterface> CreateFromFile(const QString &fileName);
    static std::unique_ptr<TDatabaseInterface> CreateCopy(TDatabaseInterface &source);

    TDatabaseInterfaceHolder *Holder() const { return holder; }
    void SetHolder(TDatabaseInterfaceHolder *value) { holder = value; }

    bool IsUntitled() const { return fileName.isEmpty(); }
    const QString &FileName() const { return fileName; }
    const QString &Name() const { return name; }
    const QString &Password() const { return password; }
    const QString &Copyright() const { return copyright; }
    const QString &Author() const { return author; }
    const QString &Notes() const { return notes; }
    bool PasswordProtected() const { return passwordProtected; }
    const TGUID &Id() const { return id; }
    void SetId(const TGUID &value) { id = value; }
    // Each setter stores a different value and marks the document modified.
    void SetName(const QString &value);
    void SetPassword(const QString &value);
    void SetCopyright(const QString &value);
    void SetAuthor(const QString &value);
    void SetNotes(const QString &value);
    void SetPasswordProtected(bool value);

    int GetDatabaseCount() const { return int(databases.size()); }
    TLinkedDatabase *GetDatabase(int index) const { return databases.at(index); }
    int IndexOfDatabase(const TLinkedDatabase *database) const;
    TLinkedDatabase *FindDatabaseById(int id, const TLinkedDatabase *except = nullptr) const;
    TLinkedDatabase *FindDatabaseByName(const QString &name, const TLinkedDatabase *except = nullptr) const;
    // Frees every database, last first.
    void Clear();
    QString GetLocationText() const;

    // IFileDocument
    void Save() override;
    void SaveAs(const QString &fileName) override;
    // Writes ".g~~", keeps the old file as ".gd~", then renames ".g~~" over the target.
    void SaveToFile(const QString &fileName) override;
    void SaveToStream(TStream &stream) override;
    int GetImageIndex() override { return 41; }
    QString GetFileName() override { return fileName; }
    bool GetModified() override { return modified; }
    void SetModified(bool value) override;
    // ISharedUseMessage
    QString GetSharedUseMessage() override;

    // Open and LoadFromFile clear the document first; LoadFromStream appends databases.
    void Open(const QString &fileName);
    void LoadFromFile(const QString &fileName);
    void LoadFromStream(TStream &stream);
    void SaveToPropertyStream(TPropertyStream &ps);
    void LoadFromPropertyStream(TPropertyStream &ps);
    // The old binary document record.
    void ReadOldFormat(TStream &stream);

    void CopyToClipboard();
    bool CanPaste() const;
    // Appends the pasted databases; the document keeps its own Id.
    void PasteFromClipboard();

protected:
    // Its automation twin, made on first request.
    std::shared_ptr<TComAutoObject> CreateTwin() override;

private:
    friend class TLinkedDatabase;
    // While a load runs, changes do not reach the holder's NotifyModified.
    struct LoadingScope
    {
        explicit LoadingScope(TDatabaseInterface &document) : document(document) { ++document.loading; }
        ~LoadingScope() { --document.loading; }
        TDatabaseInterface &document;
    };
    int loading = 0;
    TDatabaseInterfaceHolder *holder;
    QList<TLinkedDatabase *> databases;
    QString fileName;
    QString name;
    QString password;
    QString copyright;
    QString author;
    QString notes;
    bool passwordProtected = false;
    bool modified = false;
    TGUID id;
};
