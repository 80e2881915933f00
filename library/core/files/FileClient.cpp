/*
 * Keeps a document shared by several users: a client counts its references, holds the data its
 * creator read from a file or memory stream, and locks the file between saves. Lock first looks
 * for changes made by others and may reload; Save and SaveAs give the lock up for writing, then
 * record the file's size and time and try to lock again. The last Release takes the client off the
 * manager, offers to save unless silent, and deletes it.
 */
#include "library/core/files/FileClient.h"

#include "library/core/files/FileManager.h"
#include "library/core/files/FileManagerHooks.h"
#include "library/core/files/FileNames.h"
#include "platform/base/FormatSettings.h"
#include "platform/com/streams/FileStream.h"
#include "platform/com/streams/MemoryStream.h"
#include "platform/ui/forms/MessageDlg.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTimeZone>

namespace {

QString SaveBlockedMessage(const QString &fileName, const QString &reason)
{
    return QStringLiteral("Невозможно сохранение данных в файл\r%1, \rт.к. этот файл заблокирован "
                          "другим пользователем от\rизменений. Выберите для сохранения другой файл.\r\r(%2)")
        .arg(fileName, reason);
}

template <typename Action>
void Quietly(Action action)
{
    try {
        action();
    } catch (...) {
    }
}

// A file time (kept in UTC) as people read it, in local time.
QString FormatDateTimeForPeople(TDateTime value)
{
    QDateTime time = DateTimeToQt(value);
    // Only relabels the digits as UTC; toLocalTime does the shift, so 12:00 shows as 15:00 in a
    // zone three hours ahead.
    time.setTimeZone(QTimeZone::utc());
    const FormatSettings &settings = CurrentFormatSettings();
    return time.toLocalTime().toString(settings.ShortDateFormat + ' ' + settings.LongTimeFormat);
}

QString QuotedList(const QStringList &names)
{
    QStringList quoted;
    for (const QString &name : names)
        quoted << QStringLiteral("\"%1\"").arg(name);
    // At least one name is required, since takeLast needs an element. Three names give "a", "b" и
    // "c".
    if (quoted.size() == 1)
        return quoted.front();
    const QString last = quoted.takeLast();
    return quoted.join(QStringLiteral(", ")) + QStringLiteral(" и ") + last;
}

}  // namespace

TFileClient::TFileClient(std::shared_ptr<TFileClientCreator> creator, int typeId,
                         const QString &params)
    : creator(std::move(creator)), typeId(typeId), params(params)
{
}

TFileClient::~TFileClient()
{
    // Covers a lock still held because the save inside Unlock threw.
    ReleaseFileLock(lock);
}

IFileDocument &TFileClient::Document() const
{
    auto *document = dynamic_cast<IFileDocument *>(data.get());
    if (!document || !creator)
        throw EFileManagerError(QStringLiteral("Неверный тип клиента менеджера файлов"));
    return *document;
}

void TFileClient::SetFileName(const QString &name)
{
    fileName = name;
    // SaveAs and SaveAsWithDialog compare this expanded form to recognise the same file, so it
    // must change together with fileName.
    key = ExpandFileName(name);
}

void TFileClient::Release(bool Silently)
{
    if (--refCount > 0)
        return;
    // Done before the prompt and the save, and before the deletion would leave the manager with a
    // dangling pointer.
    FileManager().Forget(this);
    try {
        Unlock(Silently);
    } catch (const EAbort &) {
    } catch (const Exception &e) {
        // The user asked for the save: a failure must not pass unseen.
        if (!Silently)
            MessageDlg(e.Message(), mtError, mbOK);
    }
    Quietly([this] { data.reset(); });
    // The client goes whether or not the save succeeded; no member may be touched after this.
    delete this;
}

void ReleaseFileClient(TFileClient *&Client, bool Silently)
{
    TFileClient *client = Client;
    // Cleared first, so the caller's variable no longer points to the client while Release asks
    // the user or deletes it.
    Client = nullptr;
    if (client)
        client->Release(Silently);
}

void TFileClient::GetFileInfo()
{
    // Zeros stand for unknown and stay if the file cannot be opened; CheckForChanges relies on
    // them.
    fileSize = 0;
    fileTime = 0;
    if (fileName.isEmpty())
        return;
    try {
        TFileStream stream(fileName, FileMode::fmOpenRead | FileMode::fmShareDenyNone);
        fileSize = stream.Size();
        fileTime = stream.GetFileDate();
    } catch (const Exception &) {
    }
}

void TFileClient::TryLock()
{
    Quietly([this] { Lock(); });
}

void TFileClient::CheckForChanges()
{
    if (InMemory() || (fileSize == 0 && fileTime == 0))
        return;
    const std::int64_t oldSize = fileSize;
    const TDateTime oldTime = fileTime;
    try {
        GetFileInfo();
        // GetFileInfo has already overwritten the fields, so answering No below makes the new
        // state the known one, and the same change is not asked about twice. A zero size or time
        // is not taken for a change.
        if (fileSize == 0 || fileTime == 0 || (fileSize == oldSize && fileTime == oldTime))
            return;
        const QString question =
            QStringLiteral("Файл \"%1\" %2был изменен другим пользователем.\r\nВаш файл изменен: %3\r\n"
                           "Новый файл изменен: %4\r\nПерезагрузить его?")
                .arg(fileName, GetLayersText(), FormatDateTimeForPeople(oldTime),
                     FormatDateTimeForPeople(fileTime));
        if (MessageDlg(question, mtWarning, mbYes | mbNo) == mrYes) {
            Reload(true);
            if (!errorText.isEmpty())
                MessageDlg(errorText, mtError, mbOK);
        }
    } catch (const Exception &) {
    }
}

QString TFileClient::GetLayersText() const
{
    if (!dynamic_cast<ILayerFileData *>(data.get()))
        return QString();
    QStringList names;
    for (const auto &container : ClientContainers(this))
        names << container->DisplayName();
    if (names.isEmpty())
        return QString();
    if (names.size() == 1)
        return QStringLiteral("(слой \"%1\") ").arg(names.front());
    // The trailing blank separates this text from the word that follows it in the question of
    // CheckForChanges.
    return QStringLiteral("(слои %1) ").arg(QuotedList(names));
}

void TFileClient::Lock()
{
    if (InMemory() || lock)
        return;
    // Comes before locking, so that a reload reads the file while this client holds no lock on it.
    CheckForChanges();
    lock = LockFile(fileName);
}

void TFileClient::Unlock(bool Silently)
{
    if (!lock || InMemory())
        return;
    // Save ends by trying to lock again, so the release below is needed after it too. If Save
    // throws, that release is skipped and the exception goes to the caller.
    if (!Silently && IsModified()
        && MessageDlg(QStringLiteral("Файл \"%1\" был изменен.\r\nСохранить сделанные изменения на диск?")
                          .arg(fileName),
                      mtConfirmation, mbYes | mbNo)
               == mrYes)
        Save();
    ReleaseFileLock(lock);
}

void TFileClient::Relock()
{
    Quietly([this] { Unlock(true); });
    // The one step whose failure gets out: it tests that the file can be locked, and may reload
    // the document. The lock is then dropped again, so on success the client ends up unlocked.
    Lock();
    Quietly([this] { Unlock(true); });
}

void TFileClient::HandOutData()
{
    for (const auto &container : ClientContainers(this))
        if (auto *receiver = dynamic_cast<IFileDataReceiver *>(container.get()))
            receiver->ReceiveFileData(data);
}

void TFileClient::Reload(bool Notify, const QString &NewFileName)
{
    errorText.clear();
    try {
        // Read into a local first, so that a failed read leaves the present document in place.
        std::shared_ptr<TObject> fresh;
        if (memoryStream) {
            memoryStream->SetPosition(0);
            fresh = creator->FromStream(*memoryStream, params);
        } else {
            if (!NewFileName.isEmpty())
                SetFileName(NewFileName);
            fresh = creator->FromFile(fileName, params);
        }
        data = std::move(fresh);
        HandOutData();
    } catch (const Exception &e) {
        errorText = e.Message();
    }
    GetFileInfo();
}

bool TFileClient::IsModified() const
{
    auto *document = dynamic_cast<IFileDocument *>(data.get());
    return document && document->GetModified();
}

void TFileClient::SetModified(bool Value)
{
    if (auto *document = dynamic_cast<IFileDocument *>(data.get()))
        document->SetModified(Value);
}

void TFileClient::Save()
{
    IFileDocument &document = Document();
    // Cleared below once the file is written, so an exception from the write skips the clearing.
    // The memory branch returns without clearing it.
    document.SetModified(true);
    if (memoryStream) {
        memoryStream->Clear();
        document.SaveToStream(*memoryStream);
        return;
    }
    // When locking fails, the user picks another name; picking the same one leads back here
    // through SaveAs and tries again.
    if (!lock) {
        try {
            Lock();
        } catch (const Exception &e) {
            MessageDlg(SaveBlockedMessage(fileName, e.Message()), mtError, mbOK);
            SaveAsWithDialog();
            return;
        }
    }
    // Given up so that the document can write the file itself; retaking it is tried below on
    // success and on failure.
    ReleaseFileLock(lock);
    try {
        document.Save();
    } catch (...) {
        TryLock();
        throw;
    }
    document.SetModified(false);
    // Must precede TryLock, because Lock compares the file with the recorded size and time: stale
    // values would make this save look like another user's change.
    GetFileInfo();
    TryLock();
}

TFileClient *TFileClient::SaveAs(const QString &NewFileName, bool Detach)
{
    if (!NewFileName.isEmpty() && ExpandFileName(NewFileName) == key) {
        Save();
        return this;
    }
    TFileClient *moving = this;
    std::unique_ptr<TFileClient> copy;
    // Splits one user off: of 3 references this client keeps 2, and the copy serves the third.
    // Until Join takes it over, the unique_ptr deletes the copy if saving throws, with the count
    // still untouched.
    if (Detach && refCount > 1) {
        copy.reset(new TFileClient(creator, typeId, params));
        copy->data = creator->Copy(data, params);
        copy->fileSize = fileSize;
        copy->fileTime = fileTime;
        moving = copy.get();
    }
    // Leaves the old file unlocked. Lock does nothing while a lock is held, so otherwise the new
    // name would never be locked.
    if (moving == this && (lock || memoryStream))
        Relock();
    // Fetched after Relock, whose reload may replace data and leave an earlier reference dangling.
    IFileDocument &document = moving->Document();
    // A file name drops the memory stream, so later saves go to the file; an empty name sends the
    // document into a stream.
    if (!NewFileName.isEmpty()) {
        moving->memoryStream.reset();
        document.SaveAs(NewFileName);
    } else {
        if (!moving->memoryStream)
            moving->memoryStream = std::make_unique<TMemoryStream>();
        moving->memoryStream->Clear();
        document.SaveToStream(*moving->memoryStream);
    }
    moving->SetFileName(moving->memoryStream ? QString() : document.GetFileName());
    moving->GetFileInfo();
    moving->TryLock();
    if (copy) {
        --refCount;
        FileManager().Join(copy.release());
    }
    SetModified(false);
    // Callers must go on with this pointer, which is the copy when one was split off.
    return moving;
}

bool TFileClient::AskMoveAllUsers() const
{
    const TFileTypeRegistration *type = FileManager().Type(typeId);
    QString shared;
    if (auto *message = dynamic_cast<ISharedUseMessage *>(data.get()))
        shared = message->GetSharedUseMessage();
    if (shared.isEmpty())
        shared = QStringLiteral("%s используется более чем в одном слое.");
    shared.replace(QStringLiteral("%s"), type ? type->Description : QString());
    const int answer = MessageDlg(shared + QStringLiteral("\rСохранить под новым именем все экземпляры\r"
                                                          "(иначе будет изменено имя только одного текущего)?"),
                                  mtWarning, mbYes | mbNo | mbCancel);
    // Cancel has to end the whole operation, as false already means moving just the current user.
    if (answer != mrYes && answer != mrNo)
        Abort();
    return answer == mrYes;
}

void TFileClient::SaveAsWithDialog()
{
    const QString name = FileManager().ExecuteSaveDialog(fileName, typeId, QString());
    // No question is needed when the name stays or there is no other user. Otherwise Yes moves the
    // shared client itself, so Detach is the opposite of the answer.
    if (ExpandFileName(name) == key || refCount == 1) {
        SaveAs(name, false);
        return;
    }
    SaveAs(name, !AskMoveAllUsers());
}

void TFileClient::Embed()
{
    // Already in memory, so saving just rewrites the stream; the other paths pass SaveAs an empty
    // name to get there.
    if (InMemory()) {
        Save();
        return;
    }
    if (refCount == 1) {
        SaveAs(QString(), false);
        return;
    }
    SaveAs(QString(), !AskMoveAllUsers());
}
