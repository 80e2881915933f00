/*
 * Keeps the registry of data-file types and the list of clients that share data files. A type's id
 * is its index in the registry, and dialog titles, masks and filters are built from lists of such
 * ids. Opening a file first looks for a client with the same expanded name, so that its users
 * share one client and one data object; a new client joins the list only once its data are made
 * or, where allowed, its failure is noted. The save dialog consults the same list, then the file's
 * lock, then the disk, before it accepts a new name.
 */
#include "library/core/files/FileManager.h"

#include "library/core/files/FileManagerHooks.h"
#include "library/core/files/FileNames.h"
#include "platform/com/streams/FileStream.h"
#include "platform/com/streams/MemoryStream.h"
#include "platform/com/streams/StreamErrors.h"
#include "platform/ui/forms/FileDialogs.h"
#include "platform/ui/forms/MessageDlg.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

// Below the range IsValidType accepts, so until registration ValidTypes drops it and the raster
// branches that follow are not taken.
int RasterFileType = -1;

namespace {

// The texts are UTF-8 literals; the constructor of the manager converts them to QString when it
// registers the types.
struct BuiltInType
{
    const char *KeyName, *Extension, *Description, *FilterName, *DialogTitle;
};

// The order fixes the ids: the constructor registers the entries from the top, so "Grid" gets 0,
// "ExSymbol" 3 and the two "Metafile" entries 6 and 7. The constants below repeat some of these
// positions, so an entry inserted or moved before them shifts the ids and makes the group
// descriptions wrong. Add new entries at the end.
const BuiltInType BuiltInTypes[] = {
    {"Grid", ".ggd", "Файл описания рельефа", "Описания рельефа", "Выбор файла описания рельефа"},
    {"Frame", ".frame", "Файл рамки оформления", "Рамки оформления", "Выбор файла рамки оформления"},
    {"Renderer", ".renderer", "Файл визуализатора", "Визуализаторы", "Выбор файла визуализатора"},
    {"ExSymbol", ".xfs", "Файл ex-шрифта символов", "Ex-шрифты символов", "Выбор файла ex-шрифта символов"},
    {"ExLine", ".xfl", "Файл ex-шрифта линий", "Ex-шрифты линий", "Выбор файла ex-шрифта линий"},
    {"ExFill", ".xfp", "Файл ex-шрифта заливок", "Ex-шрифты заливок", "Выбор файла ex-шрифта заливок"},
    {"Metafile", ".emf", "Расширенный метафайл EMF", "Расширенные метафайлы EMF", "Выбор расширенного метафайла EMF"},
    {"Metafile", ".wmf", "Метафайл WMF", "Метафайлы WMF", "Выбор метафайла WMF"},
    {"Exe", ".exe", "Выполняемый файлы Windows", "Выполняемые файлы Windows", "Выбор выполняемого файла Windows"},
    {"Text", ".txt", "Текстовый файл", "Текстовые файлы", "Выбор текстового файла"},
    {"SQL", ".sql", "Файл запроса SQL", "Запросы SQL", "Выбор файла запроса SQL"},
    {"Classifr", ".csf", "Файл классификатора", "Классификаторы", "Выбор файла классификатора"},
    {"MapIfo", ".mif", "Файл MapInfo MIF", "Файлы MapInfo MIF", "Выбор файла MapInfo MIF"},
    {"ArcInfo", ".e00", "Файл покрытия ArcInfo E00", "Файлы покрытия ArcInfo E00", "Выбор файла покрытия ArcInfo E00"},
    {"LaySetup", ".lsf", "файл настройки слоев карты", "Файлы настройки слоев карты", "Выбор файла настройки слоев карты"},
    {"ThmSetup", ".tsf", "файл настройки элементов темы", "Файлы настройки элементов темы", "Выбор файла настройки элементов темы"},
    {"Trace", ".trc", "Файл результатов слежения", "Результаты слежения", "Выбор файла результатов слежения"},
    {"XML", ".xml", "XML-файл", "XML-файлы", "Выбор XML-файла"},
};

// Ids of the built-in types that the group descriptions name.
constexpr int ExSymbolType = 3, ExLineType = 4, ExFillType = 5, EmfType = 6, WmfType = 7;

// Returns the pointer itself by reference, so that FileManager can fill it and FreeFileManager can
// empty it. After a free, the next FileManager call makes a new manager with only the built-in
// types registered.
std::unique_ptr<TFileManager> &ManagerInstance()
{
    static std::unique_ptr<TFileManager> manager;
    return manager;
}

// Expects an errno value. Codes without a case of their own, EACCES among them, get the general
// text with the system's message added.
QString WriteFailureMessage(const QString &name, int error)
{
    switch (error) {
    case EROFS:
        return QStringLiteral("Невозможно сохранить данные в файл\r%1, \rт.к. на указанный диск (возможно "
                              "только в каталог)\rзапись запрещена. Выберите для сохранения данных\rфайл на "
                              "другом диске (или в другом каталоге).")
            .arg(name);
    case ENODEV:
    case ENXIO:
        return QStringLiteral("Невозможно сохранить данные в файл\r%1, \rт.к. неверно задан диск файла. "
                              "Выберите для\rсохранения данных файл с корректным диском.")
            .arg(name);
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("Невозможно сохранить данные в файл\r%1, \rт.к. каталог файла задан неверно. "
                              "Выберите для\rсохранения данных файл с корректным каталогом.")
            .arg(name);
    default:
        return QStringLiteral("Невозможно сохранить данные в файл\r%1, \rиз-за возникновения системной "
                              "ошибки. \r(%2)\rВыберите для сохранения данных другой файл.")
            .arg(name, SystemErrorMessage(error));
    }
}

// Opens an existing file for writing without emptying it, or creates and removes a probe:
// the system's error number, 0 when the name can be written.
int WritabilityError(const QString &name)
{
    const bool existed = QFileInfo::exists(name);
    try {
        if (existed) {
            TFileStream probe(name, FileMode::fmOpenWrite | FileMode::fmShareDenyNone);
        } else {
            { TFileStream probe(name, FileMode::fmCreate); }
            QFile::remove(name);
        }
    } catch (const EFileStreamError &e) {
        // A stream error without a system code must not come back as 0, which the caller takes for
        // success, so EACCES stands in for it.
        return e.SystemError() != 0 ? e.SystemError() : EACCES;
    }
    return 0;
}

}  // namespace

TFileManager &FileManager()
{
    auto &manager = ManagerInstance();
    if (!manager)
        manager = std::make_unique<TFileManager>();
    return *manager;
}

void FreeFileManager()
{
    ManagerInstance().reset();
}

TFileManager::TFileManager()
{
    for (const BuiltInType &type : BuiltInTypes)
        RegisterFileType(QString::fromUtf8(type.Description), QString::fromUtf8(type.FilterName),
                         QString::fromUtf8(type.Extension), QString::fromUtf8(type.KeyName),
                         QString::fromUtf8(type.DialogTitle));
}

TFileManager::~TFileManager()
{
    // Loops over a copy, so the loop stays valid if freeing a client changes the list.
    for (TFileClient *client : std::vector<TFileClient *>(clients))
        delete client;
}

int TFileManager::RegisterFileType(const QString &Description, const QString &FilterName,
                                   const QString &Extension, const QString &KeyName,
                                   const QString &DialogTitle)
{
    // The fields are filled in the order the struct declares them, which differs from the order of
    // the parameters: DialogTitle comes third here and last there. Each registration is allocated
    // on its own, so a pointer from Type stays good when the vector grows.
    types.push_back(std::make_unique<TFileTypeRegistration>(
        TFileTypeRegistration{Description, FilterName, DialogTitle, Extension, KeyName}));
    return TypeCount() - 1;
}

const TFileTypeRegistration *TFileManager::Type(int Id) const
{
    return IsValidType(Id) ? types[Id].get() : nullptr;
}

// Keeps the order and any duplicates of the ids. The parameter hides the member of the same name,
// but IsValidType still checks against the registry.
std::vector<int> TFileManager::ValidTypes(const std::vector<int> &types) const
{
    std::vector<int> valid;
    for (int type : types)
        if (IsValidType(type))
            valid.push_back(type);
    return valid;
}

QString TFileManager::GetExtension(int Type) const
{
    return IsValidType(Type) ? types[Type]->Extension : QString();
}

QString TFileManager::GetDialogTitle(const std::vector<int> &Types) const
{
    const std::vector<int> valid = ValidTypes(Types);
    // Ids that are not registered do not count: a list of 3 and -1 has one valid type and gets the
    // title of type 3.
    return valid.size() == 1 ? types[valid[0]]->DialogTitle : QStringLiteral("Выбор файла");
}

QString TFileManager::GetNotFoundTitle(const std::vector<int> &Types) const
{
    const std::vector<int> valid = ValidTypes(Types);
    if (valid.size() == 1)
        return QStringLiteral("%1 не найден, выберите его").arg(types[valid[0]]->Description);
    return QStringLiteral("Файл не найден, выберите его");
}

QString TFileManager::GetGroupDescription(const std::vector<int> &Types) const
{
    const std::vector<int> valid = ValidTypes(Types);
    if (valid.size() == 1)
        return types[valid[0]]->FilterName;
    // The comparison is exact, order included: 3, 4, 5 gives the group's name, while 5, 4, 3 ends
    // at the general text for all files.
    if (valid == std::vector<int>{ExSymbolType, ExLineType, ExFillType})
        return QStringLiteral("Все ex-шрифты");
    if (valid == std::vector<int>{EmfType, WmfType})
        return QStringLiteral("Метафайлы");
    return QStringLiteral("Все файлы");
}

// Joins one mask per valid type with semicolons: types 6 and 7 give "*.emf;*.wmf".
QString TFileManager::GetMasks(const std::vector<int> &Types) const
{
    const std::vector<int> valid = ValidTypes(Types);
    // Raster images alone give a complete filter entry, description and bar included, not just
    // masks. GetFilter relies on this and returns the text unwrapped.
    if (valid.size() == 1 && valid[0] == RasterFileType)
        return QStringLiteral("Изображения|*.rst;*.bmp;*.jpg;*.jpeg;*.tif;*.png;*.gif;*.emf;*.wmf");
    QStringList masks;
    for (int type : valid) {
        if (type == RasterFileType)
            masks << (RasterFileFilterHook ? RasterFileFilterHook() : QString());
        else
            masks << QStringLiteral("*") + types[type]->Extension;
    }
    return masks.join(';');
}

QString TFileManager::GetFilter(const std::vector<int> &Types) const
{
    const QString masks = GetMasks(Types);
    if (std::find(Types.begin(), Types.end(), RasterFileType) != Types.end() && RasterFileType >= 0)
        return masks;
    // The second marker stands twice, so the masks appear in the visible text and again after the
    // bar, where the dialog reads them. Type 0 gives "Описания рельефа (*.ggd)|*.ggd".
    return QStringLiteral("%1 (%2)|%2").arg(GetGroupDescription(Types), masks);
}

TFileClient *TFileManager::FindClient(const QString &FileName) const
{
    const QString key = ExpandFileName(FileName);
    for (TFileClient *client : clients)
        if (!key.isEmpty() && client->Key() == key)
            return client;
    return nullptr;
}

TFileClient *TFileManager::FindClientByData(const TObject *Data) const
{
    for (TFileClient *client : clients)
        if (client->Data().get() == Data)
            return client;
    return nullptr;
}

void TFileManager::UpdateClientFileName(const TObject *Data)
{
    TFileClient *client = FindClientByData(Data);
    if (!client)
        return;
    // The cast gives null when the client has no data or its data do not offer IFileDocument; the
    // client then keeps its name.
    if (auto *document = dynamic_cast<IFileDocument *>(client->Data().get()))
        client->SetFileName(document->GetFileName());
}

// Only takes the client off the list; freeing it is left to the caller. A client that is not
// listed is no error.
void TFileManager::Forget(TFileClient *client)
{
    clients.erase(std::remove(clients.begin(), clients.end(), client), clients.end());
}

TFileClient *TFileManager::OpenClient(const QString &FileName, int Type, bool MissingOk,
                                      const QString &Params,
                                      std::shared_ptr<TFileClientCreator> Creator)
{
    if (!Creator)
        throw EFileManagerError(QStringLiteral("Параметр ClientCreator не задан"));
    const QString name = ExpandFileName(FileName);
    if (TFileClient *existing = FindClient(name)) {
        // The file is already shared, so this only adds a user, to be matched by one Release. The
        // type, parameters and creator passed in are not used; the client keeps those it was made
        // with.
        ++existing->refCount;
        return existing;
    }
    // The constructor is private and open to this class as a friend, which std::make_unique is
    // not. Until the release at the end, the smart pointer frees the client if an exception leaves
    // the method. The count starts at 1 for the first user.
    auto client = std::unique_ptr<TFileClient>(new TFileClient(std::move(Creator), Type, Params));
    client->SetFileName(name);
    try {
        // Also turns away directories. The exception lands in the first handler below, which
        // either passes it on or, with MissingOk, turns it into the client's error text.
        if (!QFileInfo(name).isFile())
            throw EInOutError(QStringLiteral("Файл не найден"));
        client->data = client->creator->FromFile(name, Params);
        client->GetFileInfo();
        if (IsLocalDiskFile(name))
            client->TryLock();
    } catch (const EInOutError &) {
        if (!MissingOk)
            throw;
        client->errorText = QStringLiteral("файл не найден");
    } catch (const Exception &e) {
        if (!MissingOk)
            throw;
        client->errorText = e.Message();
    }
    // Reached after a tolerated failure as well, so later calls for the same name find this client
    // and share it.
    Join(client.get());
    return client.release();
}

TFileClient *TFileManager::CreateClient(const QString &FileName, int Type, const QString &Params,
                                        std::shared_ptr<TFileClientCreator> Creator)
{
    if (!Creator)
        throw EFileManagerError(QStringLiteral("Параметр ClientCreator не задан"));
    auto client = std::unique_ptr<TFileClient>(new TFileClient(std::move(Creator), Type, Params));
    if (!FileName.isEmpty()) {
        // The type's extension replaces the one given: "relief.txt" with type 0 becomes
        // "relief.ggd". The search below uses the final name, since that is the file the client
        // will hold.
        const QString name = ExpandFileName(ChangeFileExt(FileName, GetExtension(Type)));
        if (FindClient(name))
            throw EFileManagerError(QStringLiteral("Файл \"%1\" в настоящее время используется").arg(name));
        client->SetFileName(name);
        client->data = client->creator->NewFile(name, Params);
        // Only a missing file is written here; one that already exists keeps its contents until a
        // later save. A failed first save is not reported, and the client is still returned with
        // its new data.
        if (!QFileInfo::exists(name))
            try {
                client->Save();
            } catch (const Exception &) {
            }
        client->TryLock();
    } else {
        client->data = client->creator->Empty(Params);
        // Having a stream is what makes InMemory true. No file name is set, so FindClient does not
        // find this client; FindClientByData does.
        client->memoryStream = std::make_unique<TMemoryStream>();
    }
    Join(client.get());
    return client.release();
}

QString TFileManager::ResolveFileName(const QString &FileName, int Type, const QString &Title)
{
    try {
        if (IsValidFileName(FileName))
            return QFileInfo(FileName).absoluteFilePath();
        return ExecuteSaveDialog(FileName, Type, Title);
    } catch (...) {
        // Turns every exception, a cancelled dialog included, into the silent abort. Abort itself
        // throws, so no value is returned on this path.
        Abort();
    }
}

// Whether the chosen name may be saved to: not held by a client, not locked by another
// process, writable. Says why not in an error box.
bool TFileManager::CheckSaveTarget(const QString &name)
{
    // Comes first because files held by this process need their own message; the lock test below
    // is meant for other processes.
    if (FindClient(name)) {
        MessageDlg(QStringLiteral("Файл \"%1\"\r в настоящее время используется в системе QuelmGIS.\r"
                                  "Выберите другое имя файла")
                       .arg(name),
                   mtError, mbOK);
        return false;
    }
    try {
        // Takes the lock only to see whether it can be had, and gives it back at once. A missing
        // file yields a null lock, which ReleaseFileLock accepts, so new names pass this step.
        std::unique_ptr<TFileLock> lock = LockFile(name);
        ReleaseFileLock(lock);
    } catch (const EFileLockError &e) {
        MessageDlg(QStringLiteral("Невозможно сохранение данных в файл\r%1, \rт.к. этот файл заблокирован "
                                  "другим пользователем от\rизменений. Выберите для сохранения другой файл."
                                  "\r\r(%2)")
                       .arg(name, e.Message()),
                   mtError, mbOK);
        return false;
    }
    // Zero means writable and skips the branch.
    if (const int error = WritabilityError(name)) {
        MessageDlg(WriteFailureMessage(name, error), mtError, mbOK);
        return false;
    }
    return true;
}

QString TFileManager::ExecuteSaveDialog(const QString &FileName, int Type, const QString &Title)
{
    if (!IsValidType(Type))
        throw EFileManagerError(QStringLiteral("Неверный тип клиента менеджера файлов"));
    const TFileTypeRegistration &type = *types[Type];
    std::unique_ptr<TOpenDialog> dialog;
    if (Type == RasterFileType && SaveRasterDialogHook)
        dialog = SaveRasterDialogHook(nullptr);
    // Covers both a type without a dialog of its own and a hook that returned none.
    if (!dialog)
        dialog = std::make_unique<TOpenDialog>(nullptr, TFileDialogKind::Save);
    // Without a name the proposal is built from the type, such as "Grid.ggd" for type 0; otherwise
    // the given name takes the type's extension.
    QString start = FileName.isEmpty() ? type.KeyName + type.Extension
                                       : ChangeFileExt(FileName, type.Extension);
    if (start.isEmpty())
        start = QStringLiteral("File");
    // The default extension is wanted without its dot, so ".ggd" is passed as "ggd".
    dialog->DefaultExt = type.Extension.mid(1);
    dialog->FileName = MakeUniqueFileName(QFileInfo(start).absoluteFilePath());
    dialog->Filter = GetFilter({Type});
    dialog->Title = Title.isEmpty() ? type.DialogTitle : Title;
    dialog->Options = ofOverwritePrompt | ofHideReadOnly | ofPathMustExist | ofNoReadOnlyReturn
                      | ofEnableSizing;
    // The name the data have now, in the expanded form that client keys are compared in; empty
    // when there is none.
    const QString saving = FileName.isEmpty() ? QString() : ExpandFileName(FileName);
    for (;;) {
        if (!dialog->Execute())
            Abort();
        QString chosen = QFileInfo(dialog->FileName).absoluteFilePath();
        if (ExtractFileExt(chosen).isEmpty())
            chosen += type.Extension;
        // Changes the current directory of the whole process, so relative names resolved from now
        // on start in the chosen folder. This happens even when the name is then refused.
        QDir::setCurrent(QFileInfo(chosen).absolutePath());
        // Saving over the data's own file skips CheckSaveTarget, which would refuse the name
        // because a client, the one being saved, already holds it.
        if (!saving.isEmpty() && ExpandFileName(chosen) == saving)
            return chosen;
        if (CheckSaveTarget(chosen))
            return chosen;
        // A refused name is offered again for editing. The loop ends only with an accepted name or
        // an exception, such as the abort on cancel.
        dialog->FileName = chosen;
    }
}

QString TFileManager::LocateFile(const QString &FileName, const std::vector<int> &Types,
                                 const QString &Title)
{
    try {
        // Only the first type supplies the extension for the search, while the filter covers the
        // whole list. Put the preferred type first.
        const QString extension = Types.empty() ? QString() : GetExtension(Types.front());
        return FindRequiredFile(FileName, extension, GetFilter(Types),
                                Title.isEmpty() ? GetDialogTitle(Types) : Title,
                                GetNotFoundTitle(Types));
    } catch (...) {
        Abort();
    }
}
