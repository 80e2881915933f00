#pragma once

#include "library/core/automation/ComAutoObject.h"
#include "library/toolbars/config/DocToolbar.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TActionList;
class TCustomContainer;
class TCustomImageList;
class TMacroProject;
class TStream;
class TToolbarHost;

// The toolbar configuration of one document window: its fixed and user toolbars, where they
// are and what the user toolbars hold. It is stored as a versioned stream per form in the
// registry, read back from the form's controls and applied to them.
class TCDocToolbars;

class TDocToolbars : public QObject, public TAutomationObjectHolder
{
    Q_OBJECT
public:
    explicit TDocToolbars(QObject *owner = nullptr);
    // Stores the configuration in the registry (when RegistryKey is set).
    ~TDocToolbars() override;

    int GetCount() const { return int(toolbars.size()); }
    TDocToolbar &GetToolbar(int index) const { return *toolbars.at(std::size_t(index)); }
    // From last to first; without all only the fixed toolbars.
    void ClearToolbars(bool all);
    // The user toolbar with this identifier, or nullptr.
    TUserToolbar *FindUserToolbar(int id) const;
    TFixedToolbar &AddFixedToolbar();
    TUserToolbar &AddUserToolbar();

    void SaveToStream(TStream &stream, bool updateFirst, bool fixedOnly);
    // Frees every toolbar, then reads the configuration. A newer version raises
    // EVersionMismatch; a stream that ends early raises EReadError, keeping what was read.
    void LoadFromStream(TStream &stream);
    // Reads where the form's toolbar controls are now; user toolbars come first, then the
    // fixed ones in the form's order.
    void UpdateFromForm();
    // Makes the form's toolbar controls match the configuration.
    void Apply();
    // Never raise; a failed save leaves no value.
    bool SaveToRegistry();
    bool LoadFromRegistry();
    // The form class's default layout, applied; without a host the registry's configuration.
    void LoadDefault();
    void SwitchAll(bool on);
    // The customisation dialog; true after OK. Cancel or a failure restores the configuration
    // as it was when the dialog opened. Applies the configuration in every case.
    bool Customize();

    QPointer<TToolbarHost> Host;
    TMacroProject *DocumentProject = nullptr;
    std::int32_t HostHeight = 0;
    QString RegistryKey;
    QPointer<TActionList> ActionList;
    QPointer<TCustomContainer> Container;

    // The twin that scripts reach the configuration through, made on first request.
    std::shared_ptr<TCDocToolbars> GetAutomationObject();

protected:
    std::shared_ptr<TComAutoObject> CreateTwin() override;

private:
    friend class TDocToolbar;
    void Remove(TDocToolbar &toolbar);
    QWidget *Form() const;

    std::vector<std::unique_ptr<TDocToolbar>> toolbars;
};

// Process-wide values the application sets; unset until then.
extern TMacroProject *SharedProject;
extern QPointer<TActionList> GlobalActionList;
extern QPointer<TCustomImageList> ToolbarImages;
// Replaces the built-in customisation dialog in the toolbar menu.
using TCustomizeToolbarsHook = std::function<void(TDocToolbars &toolbars)>;
extern TCustomizeToolbarsHook OnCustomizeToolbars;

// The registry key below HKEY_CURRENT_USER that holds the forms' toolbar keys, ending in "\".
QString GetToolbarsRegistryRoot();
