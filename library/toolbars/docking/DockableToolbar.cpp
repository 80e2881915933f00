/*
 * Moves a toolbar between its host and a tool window of its own, and keeps tags and wanted
 * visibility for controls. Whether a toolbar floats is not stored in it: it follows from a marker
 * property on the parent widget, so reparenting is what changes the state.
 */
#include "library/toolbars/docking/DockableToolbar.h"

#include "library/toolbars/docking/ToolbarHost.h"

#include <QVariant>

TDockableToolbar::TDockableToolbar(QWidget *parent) : QToolBar(parent)
{
    setMovable(false);
    setFloatable(false);
}

QWidget *TDockableToolbar::FloatingWindow() const
{
    QWidget *parent = parentWidget();
    return parent && parent->property("FloatingToolbarWindow").toBool() ? parent : nullptr;
}

bool TDockableToolbar::IsFloating() const
{
    return FloatingWindow() != nullptr;
}

void TDockableToolbar::FloatInto(TToolbarHost &host, const QRect &rect)
{
    auto *window = new QWidget(host.window(), Qt::Tool);
    window->setProperty("FloatingToolbarWindow", true);
    window->setWindowTitle(windowTitle());
    // The wanted visibility goes to the window; the toolbar inside is always shown, which it needs
    // because setParent hides it.
    const bool wanted = DesignInfo(*this) != 0;
    setParent(window);
    move(0, 0);
    window->setGeometry(rect);
    setVisible(true);
    window->setVisible(wanted);
}

void TDockableToolbar::DockInto(TToolbarHost &host)
{
    QWidget *window = FloatingWindow();
    // Read before setParent, which hides the toolbar and would lose the answer.
    const bool shown = window ? window->isVisible() : isVisible();
    setParent(&host);
    setVisible(shown);
    // Deleted only after the toolbar has left it, since a widget destroys its children; when
    // already docked this is a null delete.
    delete window;
}

// A floating toolbar's place is its window's client rectangle, the one FloatInto sets.
int TDockableToolbar::Left() const
{
    const QWidget *window = FloatingWindow();
    return window ? window->geometry().x() : x();
}

int TDockableToolbar::Top() const
{
    const QWidget *window = FloatingWindow();
    return window ? window->geometry().y() : y();
}

void TDockableToolbar::SetLeft(int left)
{
    // setGeometry works on the client area, as Left does; move would place the window's outer
    // frame and shift it by the border.
    if (QWidget *window = FloatingWindow())
        window->setGeometry(QRect(QPoint(left, window->geometry().y()), window->size()));
    else
        move(left, y());
}

void TDockableToolbar::SetTop(int top)
{
    if (QWidget *window = FloatingWindow())
        window->setGeometry(QRect(QPoint(window->geometry().x(), top), window->size()));
    else
        move(x(), top);
}

int ControlTag(const QObject &control)
{
    // Reader and writer must choose the same store: the field for a TAcceptToolbar, the property
    // for other objects.
    if (const auto *toolbar = qobject_cast<const TAcceptToolbar *>(&control))
        return toolbar->Tag;
    return control.property("Tag").toInt();
}

void SetControlTag(QObject &control, int tag)
{
    if (auto *toolbar = qobject_cast<TAcceptToolbar *>(&control))
        toolbar->Tag = tag;
    else
        control.setProperty("Tag", tag);
}

int DesignInfo(const QObject &control)
{
    return control.property("DesignInfo").toInt();
}

void SetDesignInfo(QObject &control, int value)
{
    // Only records the wish; nothing is shown or hidden here.
    control.setProperty("DesignInfo", value);
}
