#pragma once

#include "library/core/files/FileDocument.h"
#include "library/core/files/FileLock.h"
#include "platform/base/DateTime.h"

#include <QString>

#include <cstdint>
#include <memory>

class TMemoryStream;

ROAD_DECLARE_EXCEPTION(EFileManagerError, Exception);

// The holder of one shared data file: the data object made from it, its users, its lock
// against other processes, and what the file looked like at the last check. Made by the file
// manager; freed by the release of its last user.
class TFileClient
{
public:
    // Only the file manager and the last Release free a client.
    ~TFileClient();
    TFileClient(const TFileClient &) = delete;
    TFileClient &operator=(const TFileClient &) = delete;

    // One user fewer; the last one's release unlocks (offering to save unless Silently) and
    // frees the client.
    void Release(bool Silently);

    // Checks for changes by others, then locks the file (nothing in memory or when locked).
    void Lock();
    // Releases the lock, first offering to save modified data unless Silently.
    void Unlock(bool Silently);
    void Relock();
    // Offers to reload a file that another user changed since the last check.
    void CheckForChanges();
    // A new data object from the memory stream or the file (NewFileName when given), handed to
    // every user that takes reloads. A failure keeps the old data and leaves its message in
    // ErrorText.
    void Reload(bool Notify, const QString &NewFileName = QString());
    void Save();
    // Saves under a new name (empty: into memory). With Detach and other users, a copy moves
    // and the others stay; the client that moved is returned.
    TFileClient *SaveAs(const QString &NewFileName, bool Detach);
    void SaveAsWithDialog();
    // Moves the data into memory, inside the document that uses them.
    void Embed();

    bool InMemory() const { return memoryStream != nullptr; }
    bool IsHeld() const { return lock != nullptr; }
    bool IsModified() const;
    void SetModified(bool Value);
    TFileClientCreator *GetCreator() const { return creator.get(); }
    // The map layers that use the file, for the change message: "(слой "A") " and the like.
    QString GetLayersText() const;

    const QString &Key() const { return key; }
    const QString &FileName() const { return fileName; }
    int RefCount() const { return refCount; }
    int TypeId() const { return typeId; }
    const QString &Params() const { return params; }
    const std::shared_ptr<TObject> &Data() const { return data; }
    const QString &ErrorText() const { return errorText; }
    std::int64_t FileSize() const { return fileSize; }
    TDateTime FileTime() const { return fileTime; }

private:
    friend class TFileManager;
    TFileClient(std::shared_ptr<TFileClientCreator> creator, int typeId, const QString &params);

    IFileDocument &Document() const;
    void SetFileName(const QString &name);
    // Reads the file's size and time and keeps them.
    void GetFileInfo();
    void TryLock();
    void HandOutData();
    // Asks whether every user moves with a save under another name (Yes) or only this one
    // (No); Cancel aborts silently.
    bool AskMoveAllUsers() const;

    std::shared_ptr<TFileClientCreator> creator;
    QString key;
    QString fileName;
    std::unique_ptr<TFileLock> lock;
    std::int64_t fileSize = 0;
    TDateTime fileTime = 0;
    int refCount = 1;
    std::shared_ptr<TObject> data;
    int typeId;
    QString params;
    std::unique_ptr<TMemoryStream> memoryStream;
    QString errorText;
};

// Clears the caller's reference first, then releases the client.
void ReleaseFileClient(TFileClient *&Client, bool Silently);
