#pragma once

#include "library/core/storage/PropsStorage.h"
#include "platform/base/Types.h"
#include "platform/ui/forms/Form.h"
#include "platform/ui/forms/Loadable.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

class TRegIniFile;
class TStorageManager;

// Keeps a form's settings in the registry: its window placement, active control, stored
// properties ("Component.Property" entries) and whatever its own OnSave handler writes. On a
// form it restores them when the form is shown and saves them when the form closes; created
// without a form it is a plain reader and writer of settings.
//
// Values lie under the root key (RootKey, else the manager's path + "Forms", else
// Software\Company\Product\Forms) in the form's section (SectionName, else the form's class
// name, else "TAbstractForm"), under HKEY_CURRENT_USER and, with the manager's
// StoreToLocalMachine, also HKEY_LOCAL_MACHINE, which reads fall back to.
class TStorage : public QObject, public TLoadable
{
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_PROPERTY(bool Plugin READ Plugin WRITE SetPlugin)
    Q_PROPERTY(QString ManagerName READ ManagerName WRITE SetManagerName)
    Q_PROPERTY(TStorageOptions Options READ Options WRITE SetOptions)
    Q_PROPERTY(QStringList StoredProps READ StoredProps WRITE SetStoredProps)
    Q_PROPERTY(TDefaultWindowPos DefaultWindowPos READ DefaultWindowPos WRITE SetDefaultWindowPos)
public:
    enum TStorageOption { soState = 0x1, soPosition = 0x2, soActiveControl = 0x4 };
    Q_DECLARE_FLAGS(TStorageOptions, TStorageOption)
    Q_FLAG(TStorageOptions)

    enum TDefaultWindowPos {
        dwpMainFormCenter, dwpMainFormLeft, dwpMainFormLeftTop, dwpMainFormLeftBottom,
        dwpMainFormTop, dwpMainFormRight, dwpMainFormRightTop, dwpMainFormRightBottom,
        dwpMainFormBottom,
        dwpLastFormCenter, dwpLastFormLeft, dwpLastFormLeftTop, dwpLastFormLeftBottom,
        dwpLastFormTop, dwpLastFormRight, dwpLastFormRightTop, dwpLastFormRightBottom,
        dwpLastFormBottom,
        dwpDesktopCenter, dwpDesktopLeft, dwpDesktopLeftTop, dwpDesktopLeftBottom,
        dwpDesktopTop, dwpDesktopRight, dwpDesktopRightTop, dwpDesktopRightBottom,
        dwpDesktopBottom,
        dwpWorkAreaCenter, dwpWorkAreaLeft, dwpWorkAreaLeftTop, dwpWorkAreaLeftBottom,
        dwpWorkAreaTop, dwpWorkAreaRight, dwpWorkAreaRightTop, dwpWorkAreaRightBottom,
        dwpWorkAreaBottom
    };
    Q_ENUM(TDefaultWindowPos)

    using TGetDefaultWindowPosEvent = std::function<void(QObject *Sender, TRect &WindowPos)>;
    using TGetDefaultWindowStateEvent =
        std::function<void(QObject *Sender, TWindowState &WindowState)>;
    using TStorateFilterFunc = std::function<void(QObject *Sender, bool &Proceed)>;

    explicit TStorage(QObject *owner = nullptr);
    ~TStorage() override;

    bool Active() const { return active; }
    void SetActive(bool value) { active = value; }
    bool Plugin() const { return plugin; }
    void SetPlugin(bool value) { plugin = value; }
    const QString &ManagerName() const { return managerName; }
    // Keeps the name only when a registered manager bears it, else it becomes empty.
    void SetManagerName(const QString &value);
    TStorageOptions Options() const { return options; }
    void SetOptions(TStorageOptions value) { options = value; }
    QStringList StoredProps() const;
    // Entries are bound to the form's components by name when the form has been loaded.
    void SetStoredProps(const QStringList &value);
    TDefaultWindowPos DefaultWindowPos() const { return defaultWindowPos; }
    void SetDefaultWindowPos(TDefaultWindowPos value) { defaultWindowPos = value; }

    TNotifyEvent OnSave;
    TNotifyEvent OnRestore;
    TGetDefaultWindowPosEvent OnGetDefaultWindowPos;
    TGetDefaultWindowStateEvent OnGetDefaultWindowState;
    TStorateFilterFunc OnSaveFilter;
    TStorateFilterFunc OnRestoreFilter;

    QString SectionName;
    QString RootKey;

    // The manager in use: among the owner's managers, then all managers, the first bearing
    // ManagerName, else the first manager; nullptr when there is none.
    TStorageManager *Manager() const;
    QString GetRootKey() const;
    QString GetSectionName() const;

    void Save();
    void Restore();

    int ReadInteger(const QString &ident, int defaultValue);
    QString ReadString(const QString &ident, const QString &defaultValue);
    bool ReadBoolean(const QString &ident, bool defaultValue);
    void ReadBinary(const QString &ident, void *buffer, int size);
    void WriteInteger(const QString &ident, int value);
    void WriteString(const QString &ident, const QString &value);
    void WriteBoolean(const QString &ident, bool value);
    void WriteBinary(const QString &ident, const void *buffer, int size);

    int ReadSectionInteger(const QString &section, const QString &ident, int defaultValue);
    QString ReadSectionString(const QString &section, const QString &ident,
                              const QString &defaultValue);
    bool ReadSectionBoolean(const QString &section, const QString &ident, bool defaultValue);
    void ReadSectionBinary(const QString &section, const QString &ident, void *buffer, int size);
    void WriteSectionInteger(const QString &section, const QString &ident, int value);
    void WriteSectionString(const QString &section, const QString &ident, const QString &value);
    void WriteSectionBoolean(const QString &section, const QString &ident, bool value);
    void WriteSectionBinary(const QString &section, const QString &ident, const void *buffer,
                            int size);

    // The texts of stored properties: the user value with the machine value as its default,
    // and written as WriteSectionString.
    QString ReadPropString(const QString &section, const QString &item,
                           const QString &defaultValue);
    void WritePropString(const QString &section, const QString &item, const QString &value);

    // Hooks the owner form's show, hide, close query and destroy events and binds the stored
    // properties to the form's components.
    void Loaded() override;

private:
    struct TEntry
    {
        QString Text;
        QPointer<QObject> Component;
    };

    TForm *OwnerForm() const;
    bool StoreToLocalMachine() const;
    TRegIniFile &UserRegistry();
    TRegIniFile &MachineRegistry();
    void CloseRegistries();
    void WriteMachine(const std::function<void(TRegIniFile &)> &write);

    void HookForm(TForm &form);
    void UnhookForm();
    void BindStoredProps(const TForm &form);
    QList<TStoredProp> NormalizedStoredProps();
    TPropsStorage PropsStorage();

    void SavePlacement(const TForm &form);
    void RestorePlacement(TForm &form);
    void RestorePosition(TForm &form);
    void RestoreState(TForm &form);
    TRect DefaultPosition(const TForm &form) const;
    void RestoreActiveControl(TForm &form);
    bool Proceeds(const TStorateFilterFunc &filter);

    void FormShow(QObject *sender);
    void FormHide(QObject *sender);
    void FormCloseQuery(QObject *sender, bool &canClose);
    void FormDestroy(QObject *sender);

    bool active = true;
    bool plugin = true;
    QString managerName;
    QMetaObject::Connection managerWatch;
    TStorageOptions options = TStorageOptions(soState) | soPosition;
    QList<TEntry> storedProps;
    TDefaultWindowPos defaultWindowPos = dwpMainFormCenter;
    bool saved = false;
    std::unique_ptr<TRegIniFile> userRegistry;
    std::unique_ptr<TRegIniFile> machineRegistry;

    QPointer<TForm> hookedForm;
    QString formClassName;
    TNotifyEvent formOnShow;
    TNotifyEvent formOnHide;
    TCloseQueryEvent formOnCloseQuery;
    TNotifyEvent formOnDestroy;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TStorage::TStorageOptions)
