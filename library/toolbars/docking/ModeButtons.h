#pragma once

#include "library/trees/menubutton/MenuButton.h"

#include <QPointer>
#include <QToolButton>

class TContainerModeHandler;
class TCustomContainer;

// A toolbar button that selects a mode of a map view; it follows the view's current mode at
// idle time.
class TModeToolButton : public QToolButton
{
    Q_OBJECT
public:
    explicit TModeToolButton(QWidget *parent = nullptr);

    // The view's mode handler named ModeName, or nullptr.
    TContainerModeHandler *GetHandler() const;
    // Hint, image, pressed state and enabled state from the handler.
    void InitiateAction();

    QPointer<TCustomContainer> Container;
    QString ModeName;
};

// A mode button with a menu of the mode's sub-modes.
class TModeMenuButton : public TMenuButton
{
    Q_OBJECT
public:
    explicit TModeMenuButton(QWidget *parent = nullptr);

    TContainerModeHandler *GetHandler() const;
    // Groups, current choice, pressed and enabled state from the handler; a clamped choice of
    // the current handler goes back to the view.
    void InitiateAction();

    QPointer<TCustomContainer> Container;
    QString ModeName;
    bool NeedsRepaint = false;
};

// The image index a button shows (the "ImageIndex" property), its icon from images.
int ButtonImageIndex(const QWidget &button);
void SetButtonImageIndex(QToolButton &button, int index);
