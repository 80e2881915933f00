#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class TMacroProject;

// A reference of the host's script environment.
struct TMacroReference
{
    QString Name;
    QUuid Guid;
};

// The process-wide macro host: runs and lists the macros of macro projects while a host has
// started it, answers the script side's requests (modal state, named host requests, the
// reference list) and does the script side's idle work while the application waits.
class TVbaManager
{
public:
    // Inactive; installs VbaIdleWait as the application's idle-wait routine.
    TVbaManager();
    ~TVbaManager();

    bool Active() const { return active; }
    // The host application starts the manager once its projects can run.
    void Start() { active = true; }
    void Shutdown() { active = false; }

    bool IsMacroAvailable(const TMacroProject *project) const { return active && project; }
    // Nothing happens unless the project's macros are available; a failing macro raises
    // EOleSysError with the script's message.
    void RunMacro(TMacroProject *project, const QString &name);
    // "Module.Procedure" selects that module; a bare name the first module.
    void ResolveMacro(const TMacroProject &project, QString &name, QString &module) const;
    // Every public procedure as "Module.Procedure"; with addSeparator "[Разделитель]" ends it.
    void ListProjectMacros(const TMacroProject *project, QStringList &strings, bool addSeparator) const;
    // The procedure alone when the name is in the project's first module.
    QString ShortMacroName(const QString &name, const TMacroProject *project) const;

    // The script side asks for a modal state: the visible, enabled top-level windows are
    // disabled until the matching leave, which enables them again (innermost first).
    void EnterModalState();
    void LeaveModalState();
    bool HasModalStack() const { return modalStack != nullptr; }
    // A named request of the script side; true when OnHostRequest handled it.
    bool HostRequest(const QString &name, int param);
    QString ReferenceName(int index) const;
    QString ReferenceGuid(int index) const;

    std::function<void(TVbaManager &sender, const QString &name, bool &handled, int param)> OnHostRequest;
    QList<TMacroReference> References;
    QUuid TypeLibGuid;
    // The script side's idle work, run by VbaIdleWait each time the message loop goes idle.
    std::function<void()> IdleWork;

private:
    bool active = false;
    std::unique_ptr<std::vector<QList<QPointer<QWidget>>>> modalStack;
};

extern TVbaManager *VbaManager;

// The idle-wait routine: the manager's idle work while it is active, then waits for the next
// event. Works after the manager is gone.
int VbaIdleWait();

// The unit's start-up and finalization.
void InitializeVbaManager();
void FinalizeVbaManager();
