#pragma once

#include "platform/ui/forms/Form.h"

class QToolButton;
class TContainer;
class TPanelEx;

// The separate sizeable window that shows a previewed image larger, with the zoom and pan
// buttons of the preview pane. Esc closes it.
class TPreviewDialogFull : public TForm
{
    Q_OBJECT
public:
    explicit TPreviewDialogFull(QWidget *parent = nullptr);

    // The caption text before the file name is put in.
    static QString CaptionText() { return QStringLiteral("Окно просмотра \"%s\""); }

    QWidget *ToolBar;
    QToolButton *ToolButtonZoomIn;
    QToolButton *ToolButtonZoomOut;
    QToolButton *ToolButtonPan;
    QToolButton *ToolButtonZoomToAll;
    TPanelEx *PanelView;
    TContainer *Container;
};
