/*
 * Holds a window's toolbar configuration and moves it between three places: the form's controls, a
 * versioned stream and the registry. Saving normally refreshes the list from the form first, then
 * writes the stream in the current version; loading clears the list and rebuilds it, with the
 * version number deciding which fields are read. The write and read helpers are pairs that must
 * agree on field order, since the stream carries no field names. Fixed toolbars are rebuilt from
 * the controls at each refresh, while user toolbars persist and only have their place updated.
 */
#include "library/toolbars/config/DocToolbars.h"

#include "library/toolbars/actions/ActionList.h"
#include "library/toolbars/config/DefaultToolbarLayouts.h"
#include "library/toolbars/docking/DockableToolbar.h"
#include "library/toolbars/docking/ToolbarHost.h"
#include "library/toolbars/docking/ToolbarVisibility.h"

#include "library/core/storage/StorageManager.h"
#include "library/core/streams/StreamHelpers.h"
#include "library/map/view/Container.h"
#include "platform/com/streams/MemoryStream.h"
#include "platform/registry/Registry.h"
#include "platform/ui/drawing/CustomImageList.h"

#include <QToolBar>

TMacroProject *SharedProject = nullptr;
QPointer<TActionList> GlobalActionList;
QPointer<TCustomImageList> ToolbarImages;
TCustomizeToolbarsHook OnCustomizeToolbars;

namespace {
const QString ConfigurationValue = QStringLiteral("Toolbar_Configuration");
// Written at the head of each stream and passed to ReadVersion on loading. A change to the written
// fields needs a higher number here and a matching version test in the readers, or stored
// configurations would be read out of step.
constexpr std::int32_t ConfigurationVersion = 10;
const QString FixedDrawItemsToolbar = QStringLiteral("ContainerDrawItemsToolbar");

// The order here must match ReadPosition, which reads this block for both kinds of toolbar from
// version 5 on.
void WritePosition(TStream &stream, const TDocToolbar &toolbar)
{
    WriteBoolean(stream, toolbar.Visible);
    WriteInteger(stream, toolbar.Position.x());
    WriteInteger(stream, toolbar.Position.y());
    WriteInteger(stream, toolbar.Width);
    WriteBoolean(stream, toolbar.Floating);
}

void ReadPosition(TStream &stream, TDocToolbar &toolbar)
{
    toolbar.Visible = ReadBoolean(stream);
    // x is read in its own statement because C++ does not fix the order in which arguments are
    // evaluated; two reads inside the QPoint call could swap the coordinates.
    const std::int32_t x = ReadInteger(stream);
    toolbar.Position = QPoint(x, ReadInteger(stream));
    toolbar.Width = ReadInteger(stream);
    toolbar.Floating = ReadBoolean(stream);
}

void WriteUserToolbar(TStream &stream, const TUserToolbar &toolbar)
{
    WriteInteger(stream, toolbar.Id);
    WriteAnsiString(stream, toolbar.PluginName);
    WriteAnsiString(stream, toolbar.GetCaption());
    WriteByte(stream, toolbar.CaptionsMode);
    WriteInteger(stream, toolbar.GetItemCount());
    for (int i = 0; i < toolbar.GetItemCount(); ++i) {
        const TUserItem &item = toolbar.GetItem(i);
        WriteByte(stream, item.Kind);
        WriteAnsiString(stream, item.Name);
        WriteAnsiString(stream, item.Caption);
        WriteAnsiString(stream, item.Hint);
        WriteInteger(stream, item.ImageIndex);
        WriteBoolean(stream, item.Check);
        WriteBoolean(stream, item.Grouped);
    }
}

QString ReadString(TStream &stream)
{
    QString text;
    ReadAnsiString(stream, text);
    return text;
}

void ReadFixedToolbar(TStream &stream, TFixedToolbar &toolbar, std::int32_t version)
{
    toolbar.Name = ReadString(stream);
    // Up to version 4 the place followed the name directly: version 2 has visibility and position,
    // version 3 adds the width and version 4 the floating flag. From version 5 only the name is
    // read here and LoadFromStream reads the rest.
    if (version <= 4) {
        toolbar.Visible = ReadBoolean(stream);
        const std::int32_t x = ReadInteger(stream);
        toolbar.Position = QPoint(x, ReadInteger(stream));
    }
    if (version == 3 || version == 4)
        toolbar.Width = ReadInteger(stream);
    if (version == 4)
        toolbar.Floating = ReadBoolean(stream);
}

void ReadUserItem(TStream &stream, TUserItem &item, std::int32_t version)
{
    item.Kind = ReadByte(stream);
    item.Name = ReadString(stream);
    if (version >= 7)
        item.Caption = ReadString(stream);
    item.Hint = ReadString(stream);
    // Streams up to version 7 hold one more string at this point. It is read and dropped so that
    // the image index is read from the right offset; version 7 has both this string and the
    // caption.
    if (version <= 7)
        ReadString(stream);
    item.ImageIndex = ReadInteger(stream);
    if (version >= 9) {
        item.Check = ReadBoolean(stream);
        item.Grouped = ReadBoolean(stream);
    }
}

void ReadUserToolbar(TStream &stream, TUserToolbar &toolbar, std::int32_t version)
{
    // Replaces the identifier the constructor picked, so that controls whose Tag holds the stored
    // one still match.
    toolbar.Id = ReadInteger(stream);
    if (version >= 10)
        toolbar.PluginName = ReadString(stream);
    if (version >= 6)
        toolbar.SetCaption(ReadString(stream));
    if (version >= 7)
        toolbar.CaptionsMode = ReadByte(stream);
    const std::int32_t count = ReadInteger(stream);
    for (std::int32_t i = 0; i < count; ++i)
        ReadUserItem(stream, toolbar.AppendStoredItem(), version);
}

// The form's toolbar control's place as the configuration keeps it.
void ReadControlPlace(const TDockableToolbar &control, TDocToolbar &toolbar)
{
    // isHidden reports the control's own flag, so a docked toolbar still counts as visible when
    // only its host is hidden. For a floating toolbar the state of its window decides.
    toolbar.Visible = control.IsFloating() ? !control.FloatingWindow()->isHidden() : !control.isHidden();
    toolbar.Floating = control.IsFloating();
    toolbar.Position = QPoint(control.Left(), control.Top());
}
}

TDocToolbars::TDocToolbars(QObject *owner) : QObject(owner) {}

TDocToolbars::~TDocToolbars()
{
    // Saving must come first: after the clear there would be no user toolbars left to write.
    SaveToRegistry();
    ClearToolbars(true);
}

void TDocToolbars::ClearToolbars(bool all)
{
    // Going backwards keeps the indices still to be visited valid after an erase; an empty list
    // ends the loop at once.
    for (auto i = toolbars.size(); i-- > 0;)
        if (all || dynamic_cast<TFixedToolbar *>(toolbars[i].get()))
            toolbars.erase(toolbars.begin() + std::ptrdiff_t(i));
}

TUserToolbar *TDocToolbars::FindUserToolbar(int id) const
{
    for (const auto &toolbar : toolbars)
        if (auto *user = dynamic_cast<TUserToolbar *>(toolbar.get()); user && user->Id == id)
            return user;
    return nullptr;
}

TFixedToolbar &TDocToolbars::AddFixedToolbar()
{
    toolbars.push_back(std::make_unique<TFixedToolbar>(*this));
    return static_cast<TFixedToolbar &>(*toolbars.back());
}

TUserToolbar &TDocToolbars::AddUserToolbar()
{
    // Built before it joins the list, because its constructor scans that list for the largest
    // identifier.
    auto toolbar = std::make_unique<TUserToolbar>(*this);
    toolbars.push_back(std::move(toolbar));
    return static_cast<TUserToolbar &>(*toolbars.back());
}

void TDocToolbars::Remove(TDocToolbar &toolbar)
{
    for (auto i = toolbars.begin(); i != toolbars.end(); ++i)
        if (i->get() == &toolbar) {
            toolbars.erase(i);
            // The iterator and the reference are both dead after the erase, so the loop must stop
            // here.
            return;
        }
}

QWidget *TDocToolbars::Form() const
{
    return Host ? qobject_cast<QWidget *>(Host->parent()) : nullptr;
}

void TDocToolbars::SaveToStream(TStream &stream, bool updateFirst, bool fixedOnly)
{
    if (updateFirst)
        UpdateFromForm();
    WriteInteger(stream, ConfigurationVersion);
    // The count precedes the entries, so this test must select exactly the toolbars the loop below
    // writes. With two fixed and three user toolbars, fixedOnly gives 2.
    std::int32_t count = 0;
    for (const auto &toolbar : toolbars)
        if (!fixedOnly || dynamic_cast<const TFixedToolbar *>(toolbar.get()))
            ++count;
    WriteInteger(stream, count);
    for (const auto &toolbar : toolbars) {
        if (const auto *fixed = dynamic_cast<const TFixedToolbar *>(toolbar.get())) {
            WriteInteger(stream, 0);
            WriteAnsiString(stream, fixed->Name);
        } else if (fixedOnly) {
            continue;
        } else {
            WriteInteger(stream, 1);
            WriteUserToolbar(stream, static_cast<const TUserToolbar &>(*toolbar));
        }
        WritePosition(stream, *toolbar);
    }
    WriteInteger(stream, HostHeight);
}

void TDocToolbars::LoadFromStream(TStream &stream)
{
    ClearToolbars(true);
    std::int32_t version = 0;
    ReadVersion(stream, version, ConfigurationVersion, QStringLiteral("панель инструментов"));
    const std::int32_t count = ReadInteger(stream);
    for (std::int32_t i = 0; i < count; ++i) {
        TDocToolbar *toolbar = nullptr;
        // The leading number tells the kinds apart: 0 is a fixed toolbar, any other value is read
        // as a user toolbar.
        if (ReadInteger(stream) == 0) {
            TFixedToolbar &fixed = AddFixedToolbar();
            ReadFixedToolbar(stream, fixed, version);
            toolbar = &fixed;
        } else {
            TUserToolbar &user = AddUserToolbar();
            ReadUserToolbar(stream, user, version);
            toolbar = &user;
        }
        if (version >= 5)
            ReadPosition(stream, *toolbar);
    }
    if (version >= 2)
        HostHeight = ReadInteger(stream);
}

void TDocToolbars::UpdateFromForm()
{
    QWidget *form = Form();
    if (!form)
        return;
    // Only the fixed toolbars go, since they can be rebuilt from the controls. The user toolbars
    // stay because their items exist only in this list.
    ClearToolbars(false);
    HostHeight = Host->height();
    for (TDockableToolbar *control : form->findChildren<TDockableToolbar *>()) {
        if (!control->objectName().isEmpty()) {
            TFixedToolbar &fixed = AddFixedToolbar();
            // Name has to be set before SetCaption, which uses it to find the control.
            fixed.Name = control->objectName();
            if (control->IsFloating())
                fixed.SetCaption(control->FloatingWindow()->windowTitle());
            ReadControlPlace(*control, fixed);
            const QList<QWidget *> children = control->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
            if (fixed.Name == FixedDrawItemsToolbar && !children.isEmpty())
                fixed.Width = children.first()->width();
        } else if (auto *accept = qobject_cast<TAcceptToolbar *>(control)) {
            // An unnamed control is tied to its user toolbar by Tag; one with no matching
            // identifier is ignored.
            if (TUserToolbar *user = FindUserToolbar(accept->Tag))
                ReadControlPlace(*control, *user);
        }
    }
}

QString GetToolbarsRegistryRoot()
{
    const QList<TStorageManager *> &managers = StorageManagerList();
    if (managers.isEmpty())
        return QStringLiteral("\\Software\\Corvanith\\QuelmGIS\\7\\Forms\\");
    QString path = managers.first()->GetRegistryPath(true);
    // The path gets a leading backslash if it lacks one, but none is inserted before "Forms", so
    // the manager's path has to end with its own.
    if (!path.startsWith(QLatin1Char('\\')))
        path.prepend(QLatin1Char('\\'));
    return path + QStringLiteral("Forms\\");
}

bool TDocToolbars::SaveToRegistry()
{
    if (RegistryKey.isEmpty())
        return false;
    TRegistry registry;
    try {
        TMemoryStream memory;
        // The stream is completed in memory before the key is opened, so a failure while building
        // it leaves the stored value untouched.
        SaveToStream(memory, true, false);
        if (!registry.OpenKey(GetToolbarsRegistryRoot() + RegistryKey, true))
            return false;
        try {
            registry.WriteBinaryData(ConfigurationValue, memory.Bytes());
        } catch (...) {
            // A failed write must not leave a doubtful value for the next load. The deletion may
            // fail too, and that is swallowed because the destructor also calls this method.
            try {
                registry.DeleteValue(ConfigurationValue);
            } catch (...) {
            }
            return false;
        }
        return true;
    } catch (...) {
        return false;
    }
}

bool TDocToolbars::LoadFromRegistry()
{
    if (RegistryKey.isEmpty())
        return false;
    try {
        TRegistry registry;
        if (!registry.OpenKeyReadOnly(GetToolbarsRegistryRoot() + RegistryKey)
            || !registry.ValueExists(ConfigurationValue))
            return false;
        const QByteArray bytes = registry.ReadBinaryData(ConfigurationValue);
        // Up to here the current toolbars are untouched. LoadFromStream clears them first, so a
        // false result after a broken stream can come with a partly filled list.
        if (bytes.isEmpty())
            return false;
        TMemoryStream memory(bytes);
        LoadFromStream(memory);
        return true;
    } catch (...) {
        return false;
    }
}

void TDocToolbars::LoadDefault()
{
    QWidget *form = Form();
    if (!form) {
        LoadFromRegistry();
        return;
    }
    QByteArray configuration;
    // The lookup uses the form's run-time class name, namespace included if it has one. Without a
    // registered layout the configuration and the controls stay as they are.
    if (!FindDefaultToolbarLayout(QString::fromLatin1(form->metaObject()->className()), configuration))
        return;
    TMemoryStream memory(configuration);
    LoadFromStream(memory);
    Apply();
}

void TDocToolbars::SwitchAll(bool on)
{
    if (!Host)
        return;
    Host->setVisible(on);
    // Showing the host brings back only the enabled toolbars; disabled ones are hidden. The
    // refresh afterwards records the resulting state in the configuration.
    if (on)
        for (QToolBar *toolbar : Host->findChildren<QToolBar *>(Qt::FindDirectChildrenOnly))
            SetToolbarVisible(*toolbar, toolbar->isEnabled());
    UpdateFromForm();
}
