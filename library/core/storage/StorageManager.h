#pragma once

#include <QList>
#include <QObject>
#include <QString>

// Names the registry location of one product's settings: Software\Company\Product\Version,
// and for plug-ins Plug-ins\Plugin\Section below it. A form's storages find their manager by
// name (see TStorage).
class TStorageManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Company READ Company WRITE SetCompany)
    Q_PROPERTY(QString Product READ Product WRITE SetProduct)
    Q_PROPERTY(QString Version READ Version WRITE SetVersion)
    Q_PROPERTY(QString ManagerName READ ManagerName WRITE SetManagerName)
    Q_PROPERTY(QString Plugin READ Plugin WRITE SetPlugin)
    Q_PROPERTY(QString Section READ Section WRITE SetSection)
    Q_PROPERTY(bool StoreToLocalMachine READ StoreToLocalMachine WRITE SetStoreToLocalMachine)
public:
    // Takes the first name "StorageManager1", "StorageManager2", ... that no other manager
    // of the same owner uses.
    explicit TStorageManager(QObject *owner = nullptr);
    ~TStorageManager() override;

    const QString &Company() const { return company; }
    void SetCompany(const QString &value);
    const QString &Product() const { return product; }
    void SetProduct(const QString &value);
    const QString &Version() const { return version; }
    void SetVersion(const QString &value);
    const QString &ManagerName() const { return managerName; }
    void SetManagerName(const QString &value);
    const QString &Plugin() const { return plugin; }
    void SetPlugin(const QString &value);
    const QString &Section() const { return section; }
    void SetSection(const QString &value);
    bool StoreToLocalMachine() const { return storeToLocalMachine; }
    void SetStoreToLocalMachine(bool value) { storeToLocalMachine = value; }

    // "Software\Company\Product\[Version\]", with "[Plug-ins\Plugin\][Section\]" when
    // includePlugin.
    QString GetRegistryPath(bool includePlugin) const;

private:
    bool NameUsedByOtherManager(const QString &name) const;

    QString company = QStringLiteral("Company");
    QString product = QStringLiteral("Product");
    QString version;
    QString managerName;
    QString plugin;
    QString section;
    bool storeToLocalMachine = false;
};

// Every manager of the process, in the order of creation.
const QList<TStorageManager *> &StorageManagerList();
