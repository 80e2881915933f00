#pragma once

#include "library/core/files/FileClient.h"
#include "library/core/files/FileDocument.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// One registered kind of data file.
struct TFileTypeRegistration
{
    QString Description;  // singular, "Файл описания рельефа"
    QString FilterName;   // plural, for dialog filters
    QString DialogTitle;
    QString Extension;    // with the dot
    QString KeyName;
};

// The process-wide registry of data-file types and of the clients that share data files.
class TFileManager
{
public:
    TFileManager();
    ~TFileManager();
    TFileManager(const TFileManager &) = delete;
    TFileManager &operator=(const TFileManager &) = delete;

    // The type's id, its index in the order of registration.
    int RegisterFileType(const QString &Description, const QString &FilterName,
                         const QString &Extension, const QString &KeyName,
                         const QString &DialogTitle);
    int TypeCount() const { return static_cast<int>(types.size()); }
    const TFileTypeRegistration *Type(int Id) const;

    QString GetExtension(int Type) const;
    QString GetDialogTitle(const std::vector<int> &Types) const;
    QString GetNotFoundTitle(const std::vector<int> &Types) const;
    QString GetMasks(const std::vector<int> &Types) const;
    QString GetGroupDescription(const std::vector<int> &Types) const;
    QString GetFilter(const std::vector<int> &Types) const;

    // The client of the file, shared with its other users. A missing file raises EInOutError
    // "Файл не найден", or with MissingOk gives a client without data.
    TFileClient *OpenClient(const QString &FileName, int Type, bool MissingOk, const QString &Params,
                            std::shared_ptr<TFileClientCreator> Creator);
    // A client of new data: in the named file, or in memory without a name.
    TFileClient *CreateClient(const QString &FileName, int Type, const QString &Params,
                              std::shared_ptr<TFileClientCreator> Creator);
    TFileClient *FindClient(const QString &FileName) const;
    TFileClient *FindClientByData(const TObject *Data) const;
    // The client of the data takes the data's file name after a save under another name.
    void UpdateClientFileName(const TObject *Data);
    int ClientCount() const { return static_cast<int>(clients.size()); }

    // A valid name made absolute, else one chosen in the save dialog; failures abort silently.
    QString ResolveFileName(const QString &FileName, int Type, const QString &Title);
    // Runs the save dialog until a name is accepted that can be written and that no client or
    // other process holds. Cancel aborts silently.
    QString ExecuteSaveDialog(const QString &FileName, int Type, const QString &Title);
    // Finds a missing file of one of the types; failures abort silently.
    QString LocateFile(const QString &FileName, const std::vector<int> &Types, const QString &Title);

private:
    friend class TFileClient;
    bool IsValidType(int type) const { return type >= 0 && type < TypeCount(); }
    std::vector<int> ValidTypes(const std::vector<int> &types) const;
    bool CheckSaveTarget(const QString &name);
    void Forget(TFileClient *client);
    void Join(TFileClient *client) { clients.push_back(client); }

    std::vector<std::unique_ptr<TFileTypeRegistration>> types;
    std::vector<TFileClient *> clients;
};

// The file manager, made on first use.
TFileManager &FileManager();
// Frees the file manager (its types; clients left over are freed with it).
void FreeFileManager();

// The raster image type's id once the raster library registered it; -1 before.
extern int RasterFileType;

ROAD_DECLARE_EXCEPTION(EInOutError, Exception);
