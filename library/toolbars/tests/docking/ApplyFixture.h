#pragma once

#include "library/toolbars/config/DocToolbars.h"
#include "library/toolbars/docking/DockableToolbar.h"
#include "library/toolbars/docking/ToolbarHost.h"

#include <QCoreApplication>
#include <QEvent>
#include <QToolBar>
#include <QWidget>

// A form with its toolbar host and configuration, as a document window keeps them.
struct ToolbarForm
{
    QWidget form;
    TToolbarHost *host = new TToolbarHost(&form);
    TDocToolbars *toolbars = new TDocToolbars(&form);

    ToolbarForm()
    {
        form.resize(600, 400);
        host->resize(600, 30);
        toolbars->Host = host;
        host->Toolbars = toolbars;
    }

    TDockableToolbar &AddFixed(const QString &name)
    {
        auto *control = new TDockableToolbar(host);
        control->setObjectName(name);
        control->setWindowTitle(name);
        return *control;
    }

    TAcceptToolbar *Control(int id)
    {
        for (TAcceptToolbar *control : form.findChildren<TAcceptToolbar *>())
            if (control->Tag == id)
                return control;
        return nullptr;
    }

    // Applies and lets the detached buttons go.
    void Apply()
    {
        toolbars->Apply();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// The buttons of a toolbar control in their order.
inline QList<QWidget *> Buttons(QToolBar &control)
{
    QList<QWidget *> buttons;
    for (QAction *action : control.actions())
        if (QWidget *button = control.widgetForAction(action))
            buttons.append(button);
    return buttons;
}
