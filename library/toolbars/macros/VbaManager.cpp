/*
 * Runs, lists and names the macros of projects for one process-wide manager, and serves the script
 * side's requests to the host. Work on a project first passes IsMacroAvailable, so nothing is run
 * or listed before Start or after Shutdown. Names go through ResolveMacro on the way to a run and
 * through ShortMacroName on the way to display. Modal states form a stack, and VbaIdleWait reaches
 * the manager through the global pointer.
 */
#include "library/toolbars/macros/VbaManager.h"

#include "library/toolbars/macros/MacroProject.h"

#include "platform/ui/events/PlatformHooks.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>

TVbaManager *VbaManager = nullptr;

namespace {
const QString Separator = QStringLiteral("[Разделитель]");

// The busy cursor while the projects are asked, taken back also on failure.
struct BusyCursor
{
    // Both ends test for a GUI application, as override cursors need one; the same test in each
    // keeps set and restore paired.
    BusyCursor()
    {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyCursor()
    {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            QGuiApplication::restoreOverrideCursor();
    }
};
}

TVbaManager::TVbaManager()
{
    // The destructor leaves the hook installed, which is why VbaIdleWait tests the global pointer
    // itself.
    IdleWaitHook = VbaIdleWait;
}

TVbaManager::~TVbaManager()
{
    Shutdown();
}

void TVbaManager::RunMacro(TMacroProject *project, const QString &name)
{
    if (!IsMacroAvailable(project))
        return;
    QString procedure = name;
    QString module;
    ResolveMacro(*project, procedure, module);
    project->Run(module, procedure);
}

void TVbaManager::ResolveMacro(const TMacroProject &project, QString &name, QString &module) const
{
    // The split is at the first dot: "Module1.Run" gives Module1 and Run, "A.B.C" gives A and B.C.
    // A bare name stays as it is, with an empty module if the project has none.
    const qsizetype point = name.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        module = name.left(point);
        name = name.mid(point + 1);
        return;
    }
    const QStringList modules = project.ModuleNames();
    module = modules.isEmpty() ? QString() : modules.first();
}

void TVbaManager::ListProjectMacros(const TMacroProject *project, QStringList &strings,
                                    bool addSeparator) const
{
    BusyCursor busy;
    strings.clear();
    if (IsMacroAvailable(project))
        for (const QString &module : project->ModuleNames())
            for (const QString &procedure : project->ProcedureNames(module))
                strings.append(module + QLatin1Char('.') + procedure);
    if (addSeparator)
        strings.append(Separator);
}

QString TVbaManager::ShortMacroName(const QString &name, const TMacroProject *project) const
{
    const qsizetype point = name.indexOf(QLatin1Char('.'));
    if (point < 0 || !IsMacroAvailable(project))
        return name;
    const QStringList modules = project->ModuleNames();
    // Shortening is limited to the first module because ResolveMacro sends a bare name there:
    // "Module2.Other" cut to "Other" would resolve to the wrong module. The comparison is
    // case-sensitive.
    if (!modules.isEmpty() && name.left(point) == modules.first())
        return name.mid(point + 1);
    return name;
}

void TVbaManager::EnterModalState()
{
    QList<QPointer<QWidget>> disabled;
    // Windows that are already disabled are not recorded, so leaving does not enable them by
    // mistake. A nested state therefore holds just the windows that became usable since the outer
    // one began.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->isEnabled()) {
            window->setEnabled(false);
            disabled.append(window);
        }
    if (!modalStack)
        modalStack = std::make_unique<std::vector<QList<QPointer<QWidget>>>>();
    modalStack->push_back(disabled);
}

void TVbaManager::LeaveModalState()
{
    // A leave without an enter does nothing. The stack is dropped as soon as it empties, so back()
    // below has an element and HasModalStack can go by the pointer alone.
    if (!modalStack)
        return;
    for (const QPointer<QWidget> &window : modalStack->back())
        if (window)
            window->setEnabled(true);
    modalStack->pop_back();
    if (modalStack->empty())
        modalStack.reset();
}

bool TVbaManager::HostRequest(const QString &name, int param)
{
    if (!OnHostRequest)
        return false;
    bool handled = false;
    OnHostRequest(*this, name, handled, param);
    return handled;
}

QString TVbaManager::ReferenceName(int index) const
{
    // The index counts from 1: 1 gives References[0], while 0 or size + 1 gives an empty string.
    return index >= 1 && index <= References.size() ? References[index - 1].Name : QString();
}

QString TVbaManager::ReferenceGuid(int index) const
{
    return index >= 1 && index <= References.size()
               ? References[index - 1].Guid.toString(QUuid::WithBraces).toUpper()
               : QString();
}

int VbaIdleWait()
{
    // The idle work comes first, since the call below blocks until an event arrives.
    if (VbaManager && VbaManager->Active() && VbaManager->IdleWork)
        VbaManager->IdleWork();
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return 0;
}

void InitializeVbaManager()
{
    if (!VbaManager)
        VbaManager = new TVbaManager;
}

void FinalizeVbaManager()
{
    delete VbaManager;
    VbaManager = nullptr;
}
