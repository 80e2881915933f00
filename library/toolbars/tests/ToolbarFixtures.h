#pragma once

#include "library/toolbars/actions/ActionList.h"

#include "library/map/view/Container.h"
#include "library/map/view/ContainerModeHandler.h"

#include <QAction>
#include <memory>

// A mode of a map view with a chosen name, caption, image and number of sub-mode groups.
class NamedMode : public TContainerModeHandler
{
public:
    NamedMode(TCustomContainer *container, QString name, QString caption, int image = 348, int groups = 0)
        : TContainerModeHandler(container, 0), name(std::move(name)), caption(std::move(caption)), image(image),
          groups(groups)
    {
    }

    QString GetName() override { return name; }
    void GetInfo(TModeInfo &info) override
    {
        info.Caption = caption;
        // The suffixes keep the three texts distinct, so a test can tell which one a toolbar took.
        info.ButtonCaption = caption + QStringLiteral(" button");
        info.Hint = caption + QStringLiteral(" hint");
        info.ImageIndex = image;
    }
    int GetSubModeCount() override { return groups; }
    void GetSubModeHint(int group, QString &groupName, int &itemNumber, int &imageIndex) override
    {
        groupName = QStringLiteral("Group %1").arg(group);
        itemNumber = 3;
        imageIndex = 8;
    }

private:
    QString name;
    QString caption;
    int image;
    int groups;
};

inline NamedMode &AddMode(TCustomContainer &container, const QString &name, const QString &caption, int image = 348,
                          int groups = 0)
{
    // The container receives ownership of the mode. The cast relies on AddModeHandler returning
    // the very handler it was given.
    return static_cast<NamedMode &>(
        *container.AddModeHandler(std::make_unique<NamedMode>(&container, name, caption, image, groups)));
}

// An action of the form, in the list, with a category; custom unless said otherwise.
inline QAction &AddAction(QObject &form, TActionList &list, const QString &name, const QString &caption,
                          const QString &category, bool custom = true)
{
    // The form is the action's parent and deletes it, so the form has to outlive the use of the
    // returned reference.
    auto *action = new QAction(caption, &form);
    action->setObjectName(name);
    SetActionCategory(*action, category);
    SetCustomAction(*action, custom);
    list.AddAction(action);
    return *action;
}

#include "library/toolbars/macros/MacroProject.h"
#include "library/toolbars/macros/VbaManager.h"

// A project of fixed modules whose procedures only count their runs.
class FixedProject : public TMacroProject
{
public:
    QStringList ModuleNames() const override { return {QStringLiteral("Module1"), QStringLiteral("Module2")}; }
    QStringList ProcedureNames(const QString &module) const override
    {
        // Names other than "Module1" also yield "Other". In module order the macros are
        // Module1.Run, Module1.Stop and Module2.Other, at indexes 0 to 2.
        return module == QStringLiteral("Module1") ? QStringList{QStringLiteral("Run"), QStringLiteral("Stop")}
                                                   : QStringList{QStringLiteral("Other")};
    }
    void Run(const QString &, const QString &) override { ++Runs; }
    int Runs = 0;
};

// An active macro host for the test's lifetime.
struct ActiveMacroHost
{
    TVbaManager manager;
    // Read before the constructor body redirects the global. The destructor body puts it back
    // before the member manager is destroyed, so the global does not point at a dead host; nested
    // hosts must end in reverse order.
    TVbaManager *saved = VbaManager;
    ActiveMacroHost()
    {
        manager.Start();
        VbaManager = &manager;
    }
    ~ActiveMacroHost() { VbaManager = saved; }
};
