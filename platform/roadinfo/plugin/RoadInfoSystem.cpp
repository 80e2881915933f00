/*
 * Implements the entry object through which titles are listed, opened, created and dumped. The
 * setters record a setting and close the store; the title and dump calls connect it again through
 * Connect. Connect refuses until SetPassword has received the right access key, so that call must
 * come first. Titles share this object's store, which stays the same object when settings change:
 * it is closed and reconnected, not replaced.
 */
#include "platform/roadinfo/plugin/RoadInfoSystem.h"

#include "platform/data/fields/Field.h"
#include "platform/roadinfo/AccessKey.h"
#include "platform/roadinfo/RoadInfoError.h"
#include "platform/roadinfo/RoadInfoSystem.h"
#include "platform/roadinfo/plugin/ConnectionSettings.h"
#include "platform/roadinfo/plugin/RoadTitle.h"
#include "platform/roadinfo/plugin/TargetStore.h"
#include "platform/roadinfo/plugin/TitleDump.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace {

// The indexes follow the column order of selectTitles; change the two together.
TTitleData TitleFromRow(const QVector<QVariant> &row)
{
    return {row[0].toInt(), row[1].toString(), row[2].toInt(), row[3].toString(), row[4].toString()};
}

const QString selectTitles = QStringLiteral("SELECT id, name, status_key, cipher, description FROM rd_title");

// The default database is the system's own: its file is made when missing.
void CreateDefaultDatabaseFile()
{
    const QString file = DefaultDatabaseFile();
    // An existing file must not reach the open below, because WriteOnly would truncate it.
    if (QFileInfo::exists(file))
        return;
    // A folder that could not be made shows up as a failed open below.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile created(file);
    if (!created.open(QIODevice::WriteOnly))
        throw ERoadInfoError(QStringLiteral("Не удалось создать файл базы данных \"%1\": %2").arg(file, created.errorString()));
}

class TRoadInfoSystem : public IRoadInfoSystem, public IRoadInfoSaveGroup, public IRoadInfoDump
{
public:
    void SetApplicationHandle(quintptr handle) override { applicationHandle = handle; }

    QString QueryConnectionString() override
    {
        // An assigned string wins over the stored one, even when it is empty; the default serves
        // only when nothing is stored. The separately set user, password, database and server are
        // not part of the result.
        if (assigned)
            return *assigned;
        const QString stored = StoredConnectionString();
        return stored.isEmpty() ? DefaultConnectionString() : stored;
    }

    // Every setting given anew closes the connection: the next call connects again, so a
    // connection lost to a server that has come back is made afresh.
    void AssignConnectionString(const QString &connectionString) override
    {
        assigned = connectionString;
        StoreConnectionString(connectionString);
        store->Close();
    }

    void SetUserName(const QString &userName) override
    {
        overrides.UserName = userName;
        store->Close();
    }

    void SetPassword(const QString &accessKey, const QString &password) override
    {
        // A wrong key also withdraws access granted earlier; the password is kept and the
        // connection closed before the error is thrown.
        accessGranted = accessKey == RoadInfoAccessKey();
        overrides.Password = password;
        store->Close();
        if (!accessGranted)
            throw ERoadInfoError(QStringLiteral("Неверный ключ доступа к информационной системе"));
    }

    void SetDatabaseName(const QString &databaseName) override
    {
        overrides.DatabaseName = databaseName;
        store->Close();
    }

    void SetServerName(const QString &serverName) override
    {
        overrides.ServerName = serverName;
        store->Close();
    }

    void RefreshTitles() override
    {
        TTargetStore &target = Connect();
        std::vector<std::shared_ptr<TRoadTitle>> loaded;
        for (const QVector<QVariant> &row : target.Select(selectTitles + QStringLiteral(" ORDER BY name, id")).Rows)
            loaded.push_back(std::make_shared<TRoadTitle>(store, TitleFromRow(row)));
        // The list is replaced only after every row has been read, so a failed query leaves the
        // earlier one in place.
        titles = std::move(loaded);
    }

    int GetTitleCount() override
    {
        // An unset optional means never loaded; a loaded list without titles is not queried again.
        if (!titles)
            RefreshTitles();
        return int(titles->size());
    }

    std::shared_ptr<IRoadTitle> GetTitle(int index) override
    {
        // GetTitleCount loads the list when needed, which is why titles can be dereferenced below.
        if (index < 0 || index >= GetTitleCount())
            throw ERoadInfoError(QStringLiteral("Нет титула с номером %1 (титулов: %2)").arg(index).arg(GetTitleCount()));
        return (*titles)[std::size_t(index)];
    }

    std::shared_ptr<IRoadTitle> OpenTitle(int key) override
    {
        // Reads the row afresh and makes a new object even if the list already holds that title;
        // an unknown key gives null, not an error.
        const FetchedResult result = Connect().Select(selectTitles + QStringLiteral(" WHERE id = ?"), {key});
        if (result.Rows.empty())
            return nullptr;
        return std::make_shared<TRoadTitle>(store, TitleFromRow(result.Rows.front()));
    }

    std::shared_ptr<IRoadTitle> CreateTitle() override
    {
        // Connecting here lets missing access or a malformed connection string fail at creation
        // instead of at a later save. The new title does not join the loaded list.
        Connect();
        return std::make_shared<TRoadTitle>(store, TTitleData{});
    }

    void BeginSaveGroup() override { store->BeginGroup(); }
    void CommitSaveGroup() override { store->CommitGroup(); }

    // The :: is needed because the member hides the free function of the same name.
    QString DumpTitle(int key) override { return ::DumpTitle(Connect(), key); }

private:
    // The store on the current settings, connected: an empty database is set up by the first
    // call that connects, whatever that call is, and a connection that no longer answers is
    // made again.
    TTargetStore &Connect()
    {
        if (!accessGranted)
            throw ERoadInfoError(QStringLiteral("Доступ к информационной системе не разрешён: не передан верный ключ доступа"));
        const QString base = QueryConnectionString();
        QString effective;
        try {
            effective = ApplyOverrides(base, overrides);
        } catch (const EDatabaseError &error) {
            throw ERoadInfoError(QStringLiteral("Неверная строка подключения к базе данных информационной системы: %1").arg(error.Message()));
        }
        // Compared before the overrides are applied, so a separately set user name or password
        // does not stop the default file from being made.
        if (base == DefaultConnectionString())
            CreateDefaultDatabaseFile();
        store->SetConnectionString(effective);
        store->Reconnect();
        return *store;
    }

    quintptr applicationHandle = 0;
    std::optional<QString> assigned;
    TConnectionOverrides overrides;
    bool accessGranted = false;
    std::shared_ptr<TTargetStore> store = std::make_shared<TTargetStore>();
    std::optional<std::vector<std::shared_ptr<TRoadTitle>>> titles;
};

} // namespace

// Each call gives an object with its own store and settings, and with access not yet granted.
std::shared_ptr<IInterface> CreateRoadInfoSystem()
{
    return std::make_shared<TRoadInfoSystem>();
}
