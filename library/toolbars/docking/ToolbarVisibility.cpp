/*
 * Switches a floating toolbar through its window and a docked one directly.
 */
#include "library/toolbars/docking/ToolbarVisibility.h"

#include "library/toolbars/docking/DockableToolbar.h"

#include <QWidget>

void SetToolbarVisible(QWidget &control, bool visible)
{
    auto *dockable = qobject_cast<TDockableToolbar *>(&control);
    QWidget *target = dockable && dockable->IsFloating() ? dockable->FloatingWindow() : &control;
    if (target->isHidden() == visible) {
        const QPoint place = target->pos();
        // A docked toolbar would stay invisible inside a hidden parent, so the parent is shown
        // first.
        if (visible && target->parentWidget() && target->parentWidget()->isHidden() && !target->isWindow())
            target->parentWidget()->setVisible(true);
        target->setVisible(visible);
        target->move(place);
    }
    SetDesignInfo(control, visible ? 1 : 0);
}
