/*
 * Ties a form's events to settings in the registry. Loaded hooks the form; showing it then leads
 * to Restore, while hiding, an accepted close or destruction leads to Save, and the saved flag
 * keeps hide and destroy from repeating a save. Both directions cover placement, stored
 * properties, the event handler and the active control, and go through the section methods to two
 * registry objects, opened on demand and dropped when the save or restore ends. Stored properties
 * take part only once they are bound to components, which Loaded does.
 */
#include "library/core/storage/Storage.h"

#include "library/core/storage/StorageManager.h"
#include "library/core/storage/StoragePlacement.h"
#include "platform/registry/RegIniFile.h"

#include <QScreen>

namespace {

// These names are part of the stored format: under a changed name, values saved earlier are no
// longer found.
const QString flagsValue = QStringLiteral("Flags");
const QString showCmdValue = QStringLiteral("ShowCmd");
const QString minMaxPosValue = QStringLiteral("MinMaxPos");
const QString normPosValue = QStringLiteral("NormPos");
const QString activeControlValue = QStringLiteral("ActiveControl");

// The right and bottom edges lie one past the last pixel, unlike QRect::right() and bottom(). Left
// 10 and width 100 give Right 110, where QRect::right() gives 109.
TRect RectOf(const QRect &rect)
{
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

// Splits "Component.Property" at its first "."; empty parts when it does not split in two.
std::pair<QString, QString> SplitEntry(const QString &text)
{
    // Only the first dot counts, so "Edit1.Font.Size" gives "Edit1" and "Font.Size". Spaces around
    // either part are dropped.
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return {};
    return {text.left(dot).trimmed(), text.mid(dot + 1).trimmed()};
}

// Frees the registry objects at the end of a save or restore, also after a failure.
class RegistriesClosing
{
public:
    explicit RegistriesClosing(std::function<void()> close) : close(std::move(close)) {}
    ~RegistriesClosing() { close(); }

private:
    std::function<void()> close;
};

} // namespace

TStorage::TStorage(QObject *owner) : QObject(owner)
{
}

// The form's handlers capture this object, so they must be put back before it goes. If the form is
// already gone, hookedForm is null and nothing happens.
TStorage::~TStorage()
{
    UnhookForm();
}

TForm *TStorage::OwnerForm() const
{
    return qobject_cast<TForm *>(parent());
}

// Follows the manager found through its destroyed signal. The old connection is cut first, so that
// a manager chosen earlier can no longer change the name.
void TStorage::SetManagerName(const QString &value)
{
    QObject::disconnect(managerWatch);
    managerName.clear();
    for (TStorageManager *manager : StorageManagerList()) {
        if (manager->ManagerName() != value)
            continue;
        managerName = value;
        managerWatch = connect(manager, &QObject::destroyed, this, [this] {
            // The copy is needed because SetManagerName clears managerName before it compares its
            // argument. The dying manager has already left the list, so the search finds another
            // one of that name or leaves the name empty.
            const QString name = managerName;
            SetManagerName(name);
        });
        return;
    }
}

// An empty managerName matches no manager, since managers refuse empty names, and so leads to the
// first in the list, the oldest one alive. The search below the owner also covers indirect
// children.
TStorageManager *TStorage::Manager() const
{
    const QList<TStorageManager *> &managers = StorageManagerList();
    if (managers.isEmpty())
        return nullptr;
    if (parent())
        for (TStorageManager *manager : parent()->findChildren<TStorageManager *>())
            if (manager->ManagerName() == managerName)
                return manager;
    for (TStorageManager *manager : managers)
        if (manager->ManagerName() == managerName)
            return manager;
    return managers.constFirst();
}

// The manager's path already ends in a backslash, so "Forms" is appended directly: company A and
// product B alone give Software\A\B\Forms.
QString TStorage::GetRootKey() const
{
    if (!RootKey.isEmpty())
        return RootKey;
    if (const TStorageManager *manager = Manager())
        return manager->GetRegistryPath(plugin) + QStringLiteral("Forms");
    return QStringLiteral("Software\\Company\\Product\\Forms");
}

QString TStorage::GetSectionName() const
{
    if (!SectionName.isEmpty())
        return SectionName;
    // The class name remembered when hooking comes before a fresh look at the form: while a form's
    // destructors run, the virtual metaObject() names a base class, and a save at that point would
    // land in another section.
    if (hookedForm && !formClassName.isEmpty())
        return formClassName;
    if (const TForm *form = OwnerForm())
        return QLatin1String(form->metaObject()->className());
    return QStringLiteral("TAbstractForm");
}

bool TStorage::StoreToLocalMachine() const
{
    const TStorageManager *manager = Manager();
    return manager && manager->StoreToLocalMachine();
}

// --- Registry objects and typed values ------------------------------------------------------

TRegIniFile &TStorage::UserRegistry()
{
    // The root key is worked out only when the object is created. A change of RootKey or manager
    // therefore takes effect after the next CloseRegistries.
    if (!userRegistry)
        userRegistry = std::make_unique<TRegIniFile>(RegistryHive::CurrentUser, GetRootKey());
    return *userRegistry;
}

TRegIniFile &TStorage::MachineRegistry()
{
    if (!machineRegistry)
        machineRegistry =
            std::make_unique<TRegIniFile>(RegistryHive::LocalMachine, GetRootKey());
    return *machineRegistry;
}

void TStorage::CloseRegistries()
{
    userRegistry.reset();
    machineRegistry.reset();
}

// MachineRegistry() is called inside the try block so that a failure to open the hive is absorbed
// like a failure to write. The callback runs before this returns, which lets callers capture their
// arguments by reference.
void TStorage::WriteMachine(const std::function<void(TRegIniFile &)> &write)
{
    if (!StoreToLocalMachine())
        return;
    try {
        write(MachineRegistry());
    } catch (const std::exception &) {
        // The machine hive is a copy for all users; where it cannot be written the user's
        // value is enough.
    }
}

// The machine value serves as the default for the user value. With default 5 and machine value 7,
// the result is 7 when the user has none and 3 when the user has 3. The machine hive is read even
// when StoreToLocalMachine() is false.
int TStorage::ReadSectionInteger(const QString &section, const QString &ident, int defaultValue)
{
    const int machineValue = MachineRegistry().ReadInteger(section, ident, defaultValue);
    return UserRegistry().ReadInteger(section, ident, machineValue);
}

QString TStorage::ReadSectionString(const QString &section, const QString &ident,
                                    const QString &defaultValue)
{
    const QString machineValue = MachineRegistry().ReadString(section, ident, defaultValue);
    return UserRegistry().ReadString(section, ident, machineValue);
}

// A stored number other than 0 counts as true.
bool TStorage::ReadSectionBoolean(const QString &section, const QString &ident,
                                  bool defaultValue)
{
    return ReadSectionInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TStorage::ReadSectionBinary(const QString &section, const QString &ident, void *buffer,
                                 int size)
{
    // Binary data has no default to pass along, so the machine hive is asked only after the user
    // read reports failure.
    if (!UserRegistry().ReadBinary(section, ident, buffer, size))
        MachineRegistry().ReadBinary(section, ident, buffer, size);
}

// Numbers are stored as decimal text, and booleans come through here as "1" or "0".
void TStorage::WriteSectionInteger(const QString &section, const QString &ident, int value)
{
    WriteSectionString(section, ident, QString::number(value));
}

// The user value is written first and its exceptions reach the caller; only the machine copy may
// fail silently.
void TStorage::WriteSectionString(const QString &section, const QString &ident,
                                  const QString &value)
{
    UserRegistry().WriteString(section, ident, value);
    WriteMachine([&](TRegIniFile &machine) { machine.WriteString(section, ident, value); });
}

void TStorage::WriteSectionBoolean(const QString &section, const QString &ident, bool value)
{
    WriteSectionInteger(section, ident, value ? 1 : 0);
}

void TStorage::WriteSectionBinary(const QString &section, const QString &ident,
                                  const void *buffer, int size)
{
    UserRegistry().WriteBinary(section, ident, buffer, size);
    WriteMachine([&](TRegIniFile &machine) { machine.WriteBinary(section, ident, buffer, size); });
}

int TStorage::ReadInteger(const QString &ident, int defaultValue)
{
    return ReadSectionInteger(GetSectionName(), ident, defaultValue);
}

QString TStorage::ReadString(const QString &ident, const QString &defaultValue)
{
    return ReadSectionString(GetSectionName(), ident, defaultValue);
}

bool TStorage::ReadBoolean(const QString &ident, bool defaultValue)
{
    return ReadSectionBoolean(GetSectionName(), ident, defaultValue);
}

void TStorage::ReadBinary(const QString &ident, void *buffer, int size)
{
    ReadSectionBinary(GetSectionName(), ident, buffer, size);
}

void TStorage::WriteInteger(const QString &ident, int value)
{
    WriteSectionInteger(GetSectionName(), ident, value);
}

void TStorage::WriteString(const QString &ident, const QString &value)
{
    WriteSectionString(GetSectionName(), ident, value);
}

void TStorage::WriteBoolean(const QString &ident, bool value)
{
    WriteSectionBoolean(GetSectionName(), ident, value);
}

void TStorage::WriteBinary(const QString &ident, const void *buffer, int size)
{
    WriteSectionBinary(GetSectionName(), ident, buffer, size);
}

QString TStorage::ReadPropString(const QString &section, const QString &item,
                                 const QString &defaultValue)
{
    return ReadSectionString(section, item, defaultValue);
}

void TStorage::WritePropString(const QString &section, const QString &item, const QString &value)
{
    WriteSectionString(section, item, value);
}

// --- Stored properties ----------------------------------------------------------------------

QStringList TStorage::StoredProps() const
{
    QStringList texts;
    for (const TEntry &entry : storedProps)
        texts.append(entry.Text);
    return texts;
}

// Before the form is hooked the texts are merely kept, and Loaded binds them later. Afterwards
// they must be bound at once, because NormalizedStoredProps drops entries without a component.
void TStorage::SetStoredProps(const QStringList &value)
{
    storedProps.clear();
    for (const QString &text : value)
        storedProps.append({text, nullptr});
    if (hookedForm)
        BindStoredProps(*hookedForm);
}

void TStorage::BindStoredProps(const TForm &form)
{
    // Running from the end keeps removeAt from shifting entries still to be visited.
    for (qsizetype i = storedProps.size() - 1; i >= 0; --i) {
        const QString componentName = SplitEntry(storedProps[i].Text).first;
        // An empty name must not reach findChild, which takes a null string as matching any child.
        QObject *component =
            componentName.isEmpty() ? nullptr : form.findChild<QObject *>(componentName);
        if (component)
            storedProps[i].Component = component;
        else
            storedProps.removeAt(i);
    }
}

// Drops entries that have no component, or whose component has since been destroyed, and rewrites
// the rest with the component's present name. If Edit1 was renamed Edit2 after binding,
// "Edit1.Text" becomes "Edit2.Text", and its value is stored under the new name.
QList<TStoredProp> TStorage::NormalizedStoredProps()
{
    QList<TStoredProp> entries;
    for (qsizetype i = 0; i < storedProps.size();) {
        TEntry &entry = storedProps[i];
        // Both parts are separate strings, so propertyName stays valid when entry.Text is replaced
        // below.
        const auto [componentName, propertyName] = SplitEntry(entry.Text);
        if (componentName.isEmpty() || propertyName.isEmpty() || !entry.Component) {
            storedProps.removeAt(i);
            continue;
        }
        entry.Text = entry.Component->objectName() + QLatin1Char('.') + propertyName;
        entries.append({entry.Component, propertyName});
        // The index moves on only for a kept entry; after a removal the next entry already sits at
        // i.
        ++i;
    }
    return entries;
}

// The callbacks capture this storage, so the returned object must not outlive it. The section is
// fixed here, once for the whole run.
TPropsStorage TStorage::PropsStorage()
{
    TPropsStorage storage;
    storage.Section = GetSectionName();
    storage.ReadCallback = [this](const QString &section, const QString &item,
                                  const QString &defaultValue) {
        return ReadPropString(section, item, defaultValue);
    };
    storage.WriteCallback = [this](const QString &section, const QString &item,
                                   const QString &value) { WritePropString(section, item, value); };
    return storage;
}

// --- Save and restore -----------------------------------------------------------------------

bool TStorage::Proceeds(const TStorateFilterFunc &filter)
{
    // Without a filter the handler runs. A filter can hold back only the OnSave or OnRestore
    // handler, not the placement or the stored properties.
    bool proceed = true;
    if (filter)
        filter(this, proceed);
    return proceed;
}

void TStorage::Save()
{
    TForm *form = OwnerForm();
    if (!form)
        return;
    RegistriesClosing closing([this] { CloseRegistries(); });
    SavePlacement(*form);
    if (options.testFlag(soActiveControl))
        if (const QWidget *control = form->ActiveControl())
            WriteString(activeControlValue, control->objectName());
    PropsStorage().StoreObjectsProps(NormalizedStoredProps());
    if (OnSave && Proceeds(OnSaveFilter))
        OnSave(this);
    // Set last, so that a save ended by an exception does not count and a later hide or destroy
    // tries again.
    saved = true;
}

void TStorage::Restore()
{
    TForm *form = OwnerForm();
    if (!form)
        return;
    RegistriesClosing closing([this] { CloseRegistries(); });
    // Changes made from now on are unsaved, so the next hide has to save again.
    saved = false;
    RestorePlacement(*form);
    PropsStorage().LoadObjectsProps(NormalizedStoredProps());
    if (OnRestore && Proceeds(OnRestoreFilter))
        OnRestore(this);
    // Comes last so that its checks see the visibility and enabled state left by the stored
    // properties and OnRestore.
    if (options.testFlag(soActiveControl))
        RestoreActiveControl(*form);
}

void TStorage::RestoreActiveControl(TForm &form)
{
    const QString name = ReadString(activeControlValue, QString());
    if (name.isEmpty())
        return;
    QWidget *control = form.findChild<QWidget *>(name);
    // isVisibleTo asks whether the control would be visible once the form is, so it also works
    // while the form itself is still hidden.
    if (control && control->isVisibleTo(&form) && control->isEnabled() &&
        control->focusPolicy() != Qt::NoFocus)
        form.SetActiveControl(control);
}

// --- Window placement -----------------------------------------------------------------------

// The window's placement: no flags (there are no minimised MDI children), its show command,
// no minimised or maximised position of its own, and its normal rectangle.
void TStorage::SavePlacement(const TForm &form)
{
    // For a maximised window this is the rectangle it returns to, not the one it fills now. It
    // excludes the frame, matching setGeometry in RestorePosition.
    const QRect normal = form.normalGeometry();
    WriteInteger(flagsValue, 0);
    WriteInteger(showCmdValue, ShowCmdOf(form.WindowState()));
    WriteString(minMaxPosValue, PlacementText({-1, -1, -1, -1}));
    WriteString(normPosValue, PlacementText({normal.left(), normal.top(),
                                             normal.left() + normal.width(),
                                             normal.top() + normal.height()}));
}

void TStorage::RestorePlacement(TForm &form)
{
    // The position goes first because the stored rectangle belongs to the normal state; a
    // maximised state is then applied on top of it.
    if (options.testFlag(soPosition))
        RestorePosition(form);
    if (options.testFlag(soState))
        RestoreState(form);
    if (options & (soPosition | soState))
        form.update();
}

// The minimised and maximised positions and the flags have no counterpart in a Qt window:
// they are read, as the stored placement holds them, and only the normal rectangle is applied.
void TStorage::RestorePosition(TForm &form)
{
    ReadInteger(flagsValue, 0);
    const QString minMaxPos = ReadString(minMaxPosValue, QString());
    const QString normPos = minMaxPos.isEmpty() ? QString() : ReadString(normPosValue, QString());
    TRect rect;
    if (!normPos.isEmpty()) {
        const QList<int> numbers = PlacementNumbers(normPos, 4);
        rect = {numbers[0], numbers[1], numbers[2], numbers[3]};
        // A form of fixed size takes only its corner from the registry. With 100,100,900,700
        // stored and a form of 400 by 300, the result is 100,100,500,400.
        if (!form.IsSizeable()) {
            rect.Right = rect.Left + form.width();
            rect.Bottom = rect.Top + form.height();
        }
    }
    // The computed default is used when nothing is stored or the rectangle has no width. The
    // handler receives that default and may change it.
    if (normPos.isEmpty() || rect.Left >= rect.Right) {
        rect = DefaultPosition(form);
        if (OnGetDefaultWindowPos)
            OnGetDefaultWindowPos(this, rect);
    }
    form.setGeometry(rect.Left, rect.Top, rect.Width(), rect.Height());
}

TRect TStorage::DefaultPosition(const TForm &form) const
{
    const QScreen *screen = form.screen();
    const TRect desktop = RectOf(screen->geometry());
    const TForm *mainForm = MainForm();
    const TForm *activeForm = ActiveForm();
    TRect reference;
    // The enumeration consists of four groups of nine, with the same order of places in each.
    // dwpDesktopLeft is 19: 19 / 9 = 2 selects the desktop and 19 % 9 = 1 the left place. New or
    // reordered constants would break this arithmetic.
    switch (defaultWindowPos / 9) {
    case 0:
        reference = mainForm ? RectOf(mainForm->frameGeometry()) : desktop;
        break;
    case 1:
        reference = activeForm ? RectOf(activeForm->frameGeometry())
                    : mainForm ? RectOf(mainForm->frameGeometry())
                               : desktop;
        break;
    case 2:
        reference = desktop;
        break;
    default:
        reference = RectOf(screen->availableGeometry());
        break;
    }
    return DefaultWindowRect(defaultWindowPos % 9, reference, form.width(), form.height());
}

void TStorage::RestoreState(TForm &form)
{
    const int showCmd = ReadInteger(showCmdValue, -1);
    TWindowState state = wsNormal;
    // -1 marks a missing value. The handler is asked only then and starts from wsNormal; without a
    // handler, -1 goes through the conversion like a stored command.
    if (showCmd == -1 && OnGetDefaultWindowState)
        OnGetDefaultWindowState(this, state);
    else
        state = WindowStateOfShowCmd(showCmd);
    form.SetWindowState(state);
}

// --- Form events ----------------------------------------------------------------------------

void TStorage::Loaded()
{
    TForm *form = OwnerForm();
    // Hooking twice would keep this object's own closures as the form's handlers, and FormShow
    // would then call itself without end.
    if (!form || hookedForm)
        return;
    HookForm(*form);
    BindStoredProps(*form);
}

// The form's present handlers are kept and called from the Form methods, so they go on working. A
// handler assigned to the form later replaces the hook instead of being chained to it.
void TStorage::HookForm(TForm &form)
{
    hookedForm = &form;
    formClassName = QLatin1String(form.metaObject()->className());
    formOnShow = form.OnShow;
    formOnHide = form.OnHide;
    formOnCloseQuery = form.OnCloseQuery;
    formOnDestroy = form.OnDestroy;
    form.OnShow = [this](QObject *sender) { FormShow(sender); };
    form.OnHide = [this](QObject *sender) { FormHide(sender); };
    form.OnCloseQuery = [this](QObject *sender, bool &canClose) {
        FormCloseQuery(sender, canClose);
    };
    form.OnDestroy = [this](QObject *sender) { FormDestroy(sender); };
}

void TStorage::UnhookForm()
{
    if (!hookedForm)
        return;
    hookedForm->OnShow = formOnShow;
    hookedForm->OnHide = formOnHide;
    hookedForm->OnCloseQuery = formOnCloseQuery;
    hookedForm->OnDestroy = formOnDestroy;
    hookedForm = nullptr;
}

void TStorage::FormShow(QObject *sender)
{
    // Restoring first lets the form's own handler see the restored settings and override them.
    if (active)
        Restore();
    if (formOnShow)
        formOnShow(sender);
}

void TStorage::FormHide(QObject *sender)
{
    // After an accepted close the settings are already saved, so this acts on a form hidden in
    // another way.
    if (active && !saved)
        Save();
    if (formOnHide)
        formOnHide(sender);
}

void TStorage::FormCloseQuery(QObject *sender, bool &canClose)
{
    // The form's handler goes first because it may refuse the close, and a refused close must not
    // save. The saved flag is not consulted, so each accepted close stores the latest state.
    if (formOnCloseQuery)
        formOnCloseQuery(sender, canClose);
    if (canClose && active)
        Save();
}

void TStorage::FormDestroy(QObject *sender)
{
    // The last chance to save, for a form destroyed without an earlier successful save since it
    // was last restored.
    if (active && !saved)
        Save();
    if (formOnDestroy)
        formOnDestroy(sender);
}
