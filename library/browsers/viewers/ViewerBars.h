#pragma once

#include "library/trees/statusbar/ExStatusBar.h"

#include <QToolBar>
#include <QWidget>

// The viewers' bars with a stored "Visible" property: whether the bar is shown in its window,
// read from the bar's own hidden flag so that it holds while the window itself is hidden.

class TViewerToolBar : public QToolBar
{
    Q_OBJECT
    Q_PROPERTY(bool Visible READ Shown WRITE setVisible)
public:
    using QToolBar::QToolBar;
    bool Shown() const { return !isHidden(); }
};

class TViewerBarPanel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool Visible READ Shown WRITE setVisible)
public:
    using QWidget::QWidget;
    bool Shown() const { return !isHidden(); }
};

class TViewerStatusBar : public TExStatusBar
{
    Q_OBJECT
    Q_PROPERTY(bool Visible READ Shown WRITE setVisible)
public:
    using TExStatusBar::TExStatusBar;
    bool Shown() const { return !isHidden(); }
};
