/*
 * Keeps a document of linked databases and moves it between memory, files, streams and the
 * clipboard. Saving goes through SaveToPropertyStream; loading first tests for the property stream
 * form and otherwise reads the old binary record. Setters mark the document modified, and both
 * load routines clear that mark at their end while a loading counter holds back the holder's
 * notification. The document deletes its databases, and Clear counts on each one leaving the list
 * as it dies.
 */
#include "library/data/documents/DatabaseInterface.h"

#include "library/core/files/FileManager.h"
#include "library/core/streams/PropertyStream.h"
#include "library/core/streams/PropertyStreamFactories.h"
#include "library/core/streams/StreamHelpers.h"
#include "library/core/system/PasswordScrambler.h"
#include "library/core/system/UserIdentity.h"
#include "library/core/texts/PathShortening.h"
#include "library/data/clipboard/ClipboardPort.h"
#include "library/data/databases/LinkedDatabase.h"
#include "library/data/documents/DataLayerErrors.h"
#include "library/data/documents/DocumentFileSave.h"
#include "library/data/documents/OldFormatReading.h"
#include "library/data/documents/PropertyTexts.h"
#include "library/data/registry/DataLayerStartup.h"
#include "library/data/registry/DatabaseInterfaceHolder.h"
#include "platform/com/streams/FileStream.h"
#include "platform/com/streams/MemoryStream.h"
#include "platform/com/streams/ZDecompressionStream.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cstring>

bool KeepBackupFiles = true;

namespace {

// The old form inflates into memory; no real document comes near this.
constexpr std::int64_t MaxInflatedSize = 256 * 1024 * 1024;
constexpr std::int64_t InflateChunk = 65536;

// toRfc4122 gives the bytes most significant first, so the numeric fields are put together by
// shifts and do not depend on the machine's byte order: 12 34 56 78 becomes D1 = 0x12345678. The
// last eight bytes are copied in order.
TGUID NewGuid()
{
    const QByteArray bytes = QUuid::createUuid().toRfc4122();
    TGUID guid;
    guid.D1 = (std::uint32_t(std::uint8_t(bytes[0])) << 24) | (std::uint32_t(std::uint8_t(bytes[1])) << 16) |
              (std::uint32_t(std::uint8_t(bytes[2])) << 8) | std::uint8_t(bytes[3]);
    guid.D2 = std::uint16_t((std::uint8_t(bytes[4]) << 8) | std::uint8_t(bytes[5]));
    guid.D3 = std::uint16_t((std::uint8_t(bytes[6]) << 8) | std::uint8_t(bytes[7]));
    std::memcpy(guid.D4.data(), bytes.constData() + 8, 8);
    return guid;
}

// Replaces only the part after the last dot: with ".g~~", "roads.old.gdi" gives "roads.old.g~~"
// and "roads" gives "roads.g~~". A name ending in a dot loses that dot first, so "roads." also
// gives "roads.g~~".
QString WithExtension(const QString &fileName, const QString &extension)
{
    const QFileInfo info(fileName);
    const QString suffix = info.suffix();
    if (suffix.isEmpty() && !fileName.endsWith(QLatin1Char('.')))
        return fileName + extension;
    return fileName.left(fileName.size() - suffix.size() - 1) + extension;
}

// The old form's bytes: the zlib data of the file inflated in 64 KB reads, at most
// MaxInflatedSize bytes.
QByteArray InflateOldFile(const QString &fileName)
{
    TFileStream file(fileName, FileMode::fmOpenRead | FileMode::fmShareDenyWrite);
    TZDecompressionStream inflater(file);
    QByteArray bytes;
    for (;;) {
        const qsizetype at = bytes.size();
        bytes.resize(at + InflateChunk);
        const std::int64_t read = inflater.Read(bytes.data() + at, InflateChunk);
        bytes.resize(at + qsizetype(read));
        // A short read marks the end of the data: 100000 bytes arrive as 65536 and then 34464.
        // Data that fills its last chunk exactly takes one more read, which gives 0.
        if (read < InflateChunk)
            return bytes;
        if (bytes.size() > MaxInflatedSize)
            throw EReadError(QStringLiteral("Ошибка чтения из потока"));
    }
}

} // namespace

// The members are set directly rather than through the setters, so a new document starts
// unmodified. The fresh id stays until a load or SetId replaces it.
TDatabaseInterface::TDatabaseInterface(TDatabaseInterfaceHolder *holder)
    : holder(holder), name(QStringLiteral("Интерфейс")), copyright(GetRegisteredOrganization()),
      author(GetCurrentUserName()), id(NewGuid())
{
}

TDatabaseInterface::~TDatabaseInterface()
{
    Clear();
}

// Saves at once, so the returned document already has its file name.
std::unique_ptr<TDatabaseInterface> TDatabaseInterface::CreateNewFile(const QString &fileName)
{
    auto document = std::make_unique<TDatabaseInterface>();
    document->SaveAs(fileName);
    return document;
}

std::unique_ptr<TDatabaseInterface> TDatabaseInterface::CreateFromStream(TStream &stream)
{
    auto document = std::make_unique<TDatabaseInterface>();
    document->LoadFromStream(stream);
    return document;
}

std::unique_ptr<TDatabaseInterface> TDatabaseInterface::CreateFromFile(const QString &fileName)
{
    auto document = std::make_unique<TDatabaseInterface>();
    document->LoadFromFile(fileName);
    return document;
}

// Copies by writing and reading back the property stream. The copy keeps the source's Id but is
// untitled, unmodified and without a holder.
std::unique_ptr<TDatabaseInterface> TDatabaseInterface::CreateCopy(TDatabaseInterface &source)
{
    auto document = std::make_unique<TDatabaseInterface>();
    TMemoryStream bytes;
    source.SaveToStream(bytes);
    // Writing leaves the position at the end, and reading has to begin at the start.
    bytes.SetPosition(0);
    auto ps = CreatePropertyStreamFromStream(bytes, DatabaseInterfaceStreamName(), false);
    document->LoadFromPropertyStream(*ps);
    return document;
}

void TDatabaseInterface::SetModified(bool value)
{
    if (modified == value)
        return;
    modified = value;
    // The holder hears only of the change from unmodified to modified, and only for an untitled
    // document outside a load. Further changes stay silent until the mark is cleared.
    if (modified && IsUntitled() && holder && loading == 0)
        holder->NotifyModified(*this);
}

namespace {

// Storing an equal value changes nothing and leaves the modified mark as it was.
template <typename T>
void StoreSetting(TDatabaseInterface &document, T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    document.SetModified(true);
}

} // namespace

void TDatabaseInterface::SetName(const QString &value) { StoreSetting(*this, name, value); }
void TDatabaseInterface::SetPassword(const QString &value) { StoreSetting(*this, password, value); }
void TDatabaseInterface::SetCopyright(const QString &value) { StoreSetting(*this, copyright, value); }
void TDatabaseInterface::SetAuthor(const QString &value) { StoreSetting(*this, author, value); }
void TDatabaseInterface::SetNotes(const QString &value) { StoreSetting(*this, notes, value); }
void TDatabaseInterface::SetPasswordProtected(bool value) { StoreSetting(*this, passwordProtected, value); }

// Gives -1 for a database that is not in the list.
int TDatabaseInterface::IndexOfDatabase(const TLinkedDatabase *database) const
{
    return int(databases.indexOf(const_cast<TLinkedDatabase *>(database)));
}

// Gives the first match in list order; except leaves one database out, so a caller can look for
// another one with the same Id.
TLinkedDatabase *TDatabaseInterface::FindDatabaseById(int databaseId, const TLinkedDatabase *except) const
{
    for (TLinkedDatabase *database : databases)
        if (database->Id() == databaseId && database != except)
            return database;
    return nullptr;
}

TLinkedDatabase *TDatabaseInterface::FindDatabaseByName(const QString &databaseName,
                                                        const TLinkedDatabase *except) const
{
    for (TLinkedDatabase *database : databases)
        if (database->Name() == databaseName && database != except)
            return database;
    return nullptr;
}

void TDatabaseInterface::Clear()
{
    // Nothing here shortens the list: the destructor of TLinkedDatabase has to take the database
    // out of databases, or the loop would not end.
    while (!databases.isEmpty())
        delete databases.last();
}

QString TDatabaseInterface::GetLocationText() const
{
    if (IsUntitled())
        return QStringLiteral("(Неизвестно)");
    return QStringLiteral("В файле \"%1\"").arg(ShortenPath(fileName, 50));
}

QString TDatabaseInterface::GetSharedUseMessage()
{
    // The %s stays in the returned text for the caller to fill.
    return QStringLiteral("%s используется более чем в одном месте\r(в картах или темах).");
}

void TDatabaseInterface::Save()
{
    SaveAs(fileName);
}

void TDatabaseInterface::SaveAs(const QString &newFileName)
{
    const QString target = FileManager().ResolveFileName(newFileName, DatabaseInterfaceFileType(), QString());
    SaveToFile(target);
    // Name and mark change only after the write succeeded; if SaveToFile throws, the document
    // keeps its old name and stays modified. The file manager is told last, when fileName is
    // already the new one.
    fileName = target;
    modified = false;
    FileManager().UpdateClientFileName(this);
}

// Writes the file without touching fileName or the modified mark, which is the work of SaveAs.
void TDatabaseInterface::SaveToFile(const QString &newFileName)
{
    const QString target = FileManager().ResolveFileName(newFileName, DatabaseInterfaceFileType(), QString());
    const QString temporary = WithExtension(target, QStringLiteral(".g~~"));
    try {
        // The stream lives inside the try block, so it is destroyed before the temporary file is
        // removed or renamed.
        auto ps = CreatePropertyStreamFromFile(temporary, FileMode::fmCreate, DatabaseInterfaceStreamName());
        SaveToPropertyStream(*ps);
        ps->Complete();
    } catch (...) {
        // A failed write ends here with the target still untouched.
        QFile::remove(temporary);
        throw;
    }
    const QString backup = WithExtension(target, QStringLiteral(".gd~"));
    // The backup must be made before ReplaceFile puts the new contents over the target. With
    // backups off, an earlier ".gd~" is removed.
    if (KeepBackupFiles)
        KeepBackupCopy(target, backup);
    else
        QFile::remove(backup);
    if (!ReplaceFile(temporary, target))
        throw EDataLayerError(QStringLiteral("Ошибка сохранения интерфейса БД в файл \"%1\"").arg(target));
}

void TDatabaseInterface::SaveToStream(TStream &stream)
{
    auto ps = CreatePropertyStreamFromStream(stream, DatabaseInterfaceStreamName(), false);
    SaveToPropertyStream(*ps);
    ps->Complete();
}

void TDatabaseInterface::Open(const QString &newFileName)
{
    LoadFromFile(newFileName);
}

void TDatabaseInterface::LoadFromFile(const QString &newFileName)
{
    // The file is located before Clear, so an exception from the search leaves the document as it
    // was. A later failure leaves it without its former databases.
    const QString found = FileManager().LocateFile(newFileName, {DatabaseInterfaceFileType()}, QString());
    Clear();
    fileName = found;
    const TPropertyStreamClass *form = nullptr;
    if (FindPropertyStreamFileClass(found, DatabaseInterfaceStreamName(), form)) {
        auto ps = CreatePropertyStreamFromFile(found, FileMode::fmOpenRead | FileMode::fmShareDenyWrite,
                                               DatabaseInterfaceStreamName());
        LoadFromPropertyStream(*ps);
        return;
    }
    // The inflated bytes go through LoadFromStream, which tests their form once more before
    // reading them as the old record.
    TMemoryStream bytes(InflateOldFile(found));
    LoadFromStream(bytes);
}

void TDatabaseInterface::LoadFromStream(TStream &stream)
{
    const std::int64_t position = stream.Position();
    const TPropertyStreamClass *form = nullptr;
    if (FindPropertyStreamClass(stream, DatabaseInterfaceStreamName(), form)) {
        auto ps = CreatePropertyStreamFromStream(stream, DatabaseInterfaceStreamName(), false);
        LoadFromPropertyStream(*ps);
        return;
    }
    // The test may have moved the stream. The record begins where the caller left the position,
    // which need not be 0.
    stream.SetPosition(position);
    ReadOldFormat(stream);
}

void TDatabaseInterface::SaveToPropertyStream(TPropertyStream &ps)
{
    WriteText(ps, QStringLiteral("Name"), name);
    WriteText(ps, QStringLiteral("Copyright"), copyright);
    WriteText(ps, QStringLiteral("Author"), author);
    WriteText(ps, QStringLiteral("Notes"), notes);
    ps.WriteBoolean(QStringLiteral("PasswordProtected"), passwordProtected, false);
    // Despite its key, the value can be turned back: loading passes it to UnscramblePassword to
    // get the password text.
    ps.WriteString(QStringLiteral("PasswordHash"), ScramblePassword(password), QString());
    ps.WriteGUID(QStringLiteral("Id"), id);
    ps.WriteInteger(QStringLiteral("DatabaseCount"), GetDatabaseCount(), 0);
    for (int i = 0; i < GetDatabaseCount(); ++i) {
        SectionWriter section(ps, QStringLiteral("Database_") + QString::number(i));
        // The class name is stored beside the database's own properties because loading must know
        // the class before it can create the object.
        WriteText(ps, QStringLiteral("ClassName"), databases[i]->ClassType().ClassName);
        databases[i]->SaveToPropertyStream(ps);
    }
}

// Adds the stored databases to those already present and overwrites the document's settings. A
// missing section, an unknown class or a database that fails with an Exception is skipped, so
// fewer than DatabaseCount may be added.
void TDatabaseInterface::LoadFromPropertyStream(TPropertyStream &ps)
{
    LoadingScope scope(*this);
    SetName(ReadText(ps, QStringLiteral("Name")));
    SetCopyright(ReadText(ps, QStringLiteral("Copyright")));
    SetAuthor(ReadText(ps, QStringLiteral("Author")));
    SetNotes(ReadText(ps, QStringLiteral("Notes")));
    SetPasswordProtected(ps.ReadBoolean(QStringLiteral("PasswordProtected"), false));
    SetPassword(UnscramblePassword(ps.ReadString(QStringLiteral("PasswordHash"), QString())));
    ps.ReadGUID(QStringLiteral("Id"), id);
    const int count = ps.ReadInteger(QStringLiteral("DatabaseCount"), 0);
    for (int i = 0; i < count; ++i) {
        if (!ps.OpenSection(QStringLiteral("Database_") + QString::number(i)))
            continue;
        // Closes the section on every way out of the pass, including continue and exceptions.
        SectionCloser section(ps);
        const TLinkedDatabaseClass *databaseClass = FindLinkedDatabaseClass(ReadText(ps, QStringLiteral("ClassName")));
        if (!databaseClass)
            continue;
        TLinkedDatabase *database = databaseClass->Create(*this);
        try {
            database->LoadFromPropertyStream(ps);
        } catch (const Exception &) {
            delete database;
        }
    }
    // The setters above may have set the mark; a loaded document counts as unmodified.
    SetModified(false);
}

// The old record has no keys, so the order of the reads is the format: version, four texts,
// protection flag, password, id, count, then a class name and a data block for each database.
void TDatabaseInterface::ReadOldFormat(TStream &stream)
{
    LoadingScope scope(*this);
    std::int32_t version = 0;
    ReadVersion(stream, version, 2, QStringLiteral("интерфейс с БД"));
    QString text;
    ReadAnsiString(stream, text);
    SetName(text);
    ReadAnsiString(stream, text);
    SetCopyright(text);
    ReadAnsiString(stream, text);
    SetAuthor(text);
    ReadAnsiString(stream, text);
    SetNotes(text);
    SetPasswordProtected(ReadBoolean(stream));
    ReadAnsiString(stream, text);
    SetPassword(UnscramblePassword(text));
    const QByteArray guid = ReadOldBytes(stream, sizeof(TGUID));
    std::memcpy(&id, guid.constData(), sizeof(TGUID));
    // Unlike LoadFromPropertyStream, this form replaces the databases already present. They go
    // only after the header has been read, so a failure in the header leaves them in place.
    Clear();
    const std::int32_t count = ReadOldCount(stream);
    for (std::int32_t i = 0; i < count; ++i) {
        QString className;
        ReadAnsiString(stream, className);
        // The block is taken out before the class is checked, so the stream already stands at the
        // next record when a database is skipped or fails partway.
        TMemoryStream blob(ReadOldBlob(stream));
        const TLinkedDatabaseClass *databaseClass = FindLinkedDatabaseClass(className);
        if (!databaseClass)
            continue;
        TLinkedDatabase *database = databaseClass->Create(*this);
        try {
            database->ReadOldFormat(blob);
        } catch (const EBrowserItemsUnavailable &) {
            delete database;
            throw;
        } catch (const Exception &) {
            delete database;
        }
    }
    // A version 2 record ends with the document's toolbar block, which nothing here uses.
    SetModified(false);
}

void TDatabaseInterface::CopyToClipboard()
{
    TMemoryStream bytes;
    SaveToStream(bytes);
    bytes.SetPosition(0);
    PutClipboardStream(DatabaseInterfaceClipboardFormat(), bytes, -1);
}

bool TDatabaseInterface::CanPaste() const
{
    return ClipboardPort().HasFormat(DatabaseInterfaceClipboardFormat());
}

void TDatabaseInterface::PasteFromClipboard()
{
    TMemoryStream payload;
    if (!GetClipboardStream(DatabaseInterfaceClipboardFormat(), payload))
        RaiseBadClipboardFormat();
    payload.SetPosition(0);
    // Loading overwrites id, so the own value is kept and put back on success and on failure
    // alike. Name, notes and the other settings do come from the clipboard.
    const TGUID ownId = id;
    try {
        LoadFromStream(payload);
    } catch (...) {
        id = ownId;
        throw;
    }
    id = ownId;
    // The load ended by clearing the mark, but a paste is a change. The loading counter is back to
    // its former value, so an untitled document can notify its holder here.
    SetModified(true);
}
