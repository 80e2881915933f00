/*
 * Builds the larger preview window in its constructor: a row of tool buttons above a framed map
 * view. The buttons, the view settings and the click handling come from the helpers shared with
 * the preview pane, so a change to those helpers shows in both places. No picture is loaded or
 * drawn here; the view is open to other code through the public Container field.
 */
#include "library/map/dialogs/PreviewDialogFull.h"

#include "library/controls/panels/PanelEx.h"
#include "library/map/dialogs/PreviewDialogExtension.h"
#include "library/map/dialogs/PreviewToolIcons.h"
#include "library/map/modes/StandardContainer.h"

#include <QHBoxLayout>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

TPreviewDialogFull::TPreviewDialogFull(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("PreviewDialogFull"));
    SetBorderStyle(bsSizeToolWin);
    SetPosition(poOwnerFormCenter);
    resize(568, 350);
    ToolBar = new QWidget(this);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    auto *row = new QHBoxLayout(ToolBar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The three checkable buttons stand for lasting modes of the view. Zoom-to-all below is a
    // single action, so it is not checkable.
    ToolButtonZoomIn = MakePreviewToolButton(*ToolBar, "ToolButtonZoomIn", QStringLiteral("Увеличение\nизображения"),
                                             int(TPreviewTool::ZoomIn), true);
    ToolButtonZoomOut = MakePreviewToolButton(*ToolBar, "ToolButtonZoomOut",
                                              QStringLiteral("Уменьшение\nизображения"),
                                              int(TPreviewTool::ZoomOut), true);
    ToolButtonPan = MakePreviewToolButton(*ToolBar, "ToolButtonPan", QStringLiteral("Панорамирование\nизображения"),
                                          int(TPreviewTool::Pan), true);
    MakePreviewToolSeparator(*ToolBar, "ToolButtonSeparator");
    ToolButtonZoomToAll = MakePreviewToolButton(*ToolBar, "ToolButtonZoomToAll",
                                                QStringLiteral("Увидеть всё\nизображение"),
                                                int(TPreviewTool::ZoomToAll), false);
    row->addStretch();

    PanelView = new TPanelEx(this);
    PanelView->setObjectName(QStringLiteral("PanelView"));
    Container = new TContainer(PanelView);
    SetUpPreviewView(*Container);
    // Follows SetUpPreviewView, which works on the same view, so that this limit is the one left
    // in force.
    Container->MinScale = 0;
    auto *frameLayout = new QVBoxLayout(PanelView);
    frameLayout->setContentsMargins(1, 1, 1, 1);
    frameLayout->addWidget(Container);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addWidget(ToolBar);
    layout->addWidget(PanelView, 1);
    // Has to come after the view and all four buttons are created: the fields have no initial
    // values, and they are dereferenced here.
    ConnectNavigationButtons(*Container, *ToolButtonZoomIn, *ToolButtonZoomOut, *ToolButtonPan,
                             *ToolButtonZoomToAll);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}
