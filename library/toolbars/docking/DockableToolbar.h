#pragma once

#include <QToolBar>

class TToolbarHost;

// A form toolbar that takes part in the toolbar configuration; a named one is a fixed
// toolbar. Docked, it is a child of the toolbar host; floating, it lives in a tool window of
// the form. Its wanted visibility is kept in the "DesignInfo" property.
class TDockableToolbar : public QToolBar
{
    Q_OBJECT
public:
    explicit TDockableToolbar(QWidget *parent = nullptr);

    bool IsFloating() const;
    // The floating window, or nullptr while docked.
    QWidget *FloatingWindow() const;
    // Moves the toolbar into a tool window of the host's form placed at rect.
    void FloatInto(TToolbarHost &host, const QRect &rect);
    // Puts the toolbar back into the host; the tool window goes.
    void DockInto(TToolbarHost &host);
    // The floating window's place while floating, else the toolbar's own.
    int Left() const;
    int Top() const;
    void SetLeft(int left);
    void SetTop(int top);
};

// The toolbar control made for a user toolbar: unnamed, its Tag is the user toolbar's Id.
class TAcceptToolbar : public TDockableToolbar
{
    Q_OBJECT
public:
    using TDockableToolbar::TDockableToolbar;
    int Tag = 0;
};

// A control's Tag (the "Tag" property; 0 when unset).
int ControlTag(const QObject &control);
void SetControlTag(QObject &control, int tag);
// The wanted visibility of a toolbar control (the "DesignInfo" property).
int DesignInfo(const QObject &control);
void SetDesignInfo(QObject &control, int value);
