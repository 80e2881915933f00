/*
 * Builds the pane shown beside a file dialog: a tool bar, a caption, a framed view and a row with
 * the automatic preview box and the view button. The navigation buttons drive the view directly,
 * while the other actions go out through OnInformation, OnFullWindow and OnView, which the owner
 * assigns. The owner calls SetState to show and enable the parts; the navigation flag stored there
 * also decides whether the event filter lets mouse presses reach the view. The helpers for
 * buttons, separators and view setup do not depend on the pane.
 */
#include "library/map/dialogs/PreviewDialogExtension.h"

#include "library/controls/panels/PanelEx.h"
#include "library/controls/panels/TextLabel.h"
#include "library/map/dialogs/PreviewToolIcons.h"
#include "library/map/modes/StandardContainer.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The frame colour around the preview views.
constexpr TColor PreviewFrameColor = TColor(12164479);

} // namespace

// The bar must already have a layout, to which the button is appended, so the order of calls is
// the order on the bar. tool has to be the number of a TPreviewTool, since it is cast back without
// a check to pick the icon.
QToolButton *MakePreviewToolButton(QWidget &bar, const char *name, const QString &hint, int tool,
                                   bool checkable)
{
    auto *button = new QToolButton(&bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setIcon(PreviewToolIcon(TPreviewTool(tool)));
    button->setCheckable(checkable);
    button->setAutoRaise(true);
    bar.layout()->addWidget(button);
    return button;
}

// Needs the bar's layout just as the buttons do; the caller keeps the result to hide it along with
// its buttons.
QFrame *MakePreviewToolSeparator(QWidget &bar, const char *name)
{
    auto *separator = new QFrame(&bar);
    separator->setObjectName(QString::fromLatin1(name));
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Sunken);
    bar.layout()->addWidget(separator);
    return separator;
}

void SetUpPreviewView(TContainer &view)
{
    view.setObjectName(QStringLiteral("Container"));
    view.SetScrollBars(ssNone);
    view.SetBorderStyle(bsNone);
    view.SetAllowScaleXY(false);
    view.MaxScale = 1e33;
    // No tool is active at first, which matches the navigation buttons, unchecked when made.
    view.SetMode(cmNone);
}

// The container modes serve as button ids, so the clicked id casts straight back to the mode. In
// an exclusive group a checked button cannot be clicked off, so once a tool is chosen these
// buttons offer no way back to cmNone. Zooming to the full extent is a single action, not a mode,
// and stays outside the group.
void ConnectNavigationButtons(TContainer &view, QToolButton &zoomIn, QToolButton &zoomOut,
                              QToolButton &pan, QToolButton &zoomToAll)
{
    auto *group = new QButtonGroup(&view);
    group->setExclusive(true);
    group->addButton(&zoomIn, cmZoomIn);
    group->addButton(&zoomOut, cmZoomOut);
    group->addButton(&pan, cmPan);
    QObject::connect(group, &QButtonGroup::idClicked, &view,
                     [&view](int mode) { view.SetMode(TContainerMode(mode)); });
    QObject::connect(&zoomToAll, &QToolButton::clicked, &view, [&view] { view.ZoomToFullExtent(0); });
}

TPreviewDialogExtension::TPreviewDialogExtension(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PreviewDialogExtension"));
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(11);
    setFont(tahoma);
    resize(193, 226);
    CreateToolBar();
    CreateView();

    CheckBoxPreview = new QCheckBox(QStringLiteral("Авто"));
    CheckBoxPreview->setObjectName(QStringLiteral("CheckBoxPreview"));
    ButtonView = new QPushButton(QStringLiteral("Просмотр"));
    ButtonView->setObjectName(QStringLiteral("ButtonView"));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(CheckBoxPreview);
    bottom->addStretch();
    bottom->addWidget(ButtonView);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ToolBar);
    layout->addWidget(TextLabel);
    layout->addWidget(PanelView, 1);
    layout->addLayout(bottom);
    // Uses the buttons and the container, so it comes after CreateToolBar and CreateView.
    ConnectHandlers();
    // The tools start hidden or disabled; the owner calls SetState again once it has a file to
    // show.
    SetState(false, false, false);
}

void TPreviewDialogExtension::CreateToolBar()
{
    ToolBar = new QWidget(this);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    auto *row = new QHBoxLayout(ToolBar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    ToolButtonInfo = MakePreviewToolButton(*ToolBar, "ToolButtonInfo",
                                           QStringLiteral("Получение краткой\nинформации о файле"),
                                           int(TPreviewTool::Info), false);
    ToolButtonSeparator1 = MakePreviewToolSeparator(*ToolBar, "ToolButtonSeparator1");
    ToolButtonZoomIn = MakePreviewToolButton(*ToolBar, "ToolButtonZoomIn", QStringLiteral("Увеличение\nизображения"),
                                             int(TPreviewTool::ZoomIn), true);
    ToolButtonZoomOut = MakePreviewToolButton(*ToolBar, "ToolButtonZoomOut",
                                              QStringLiteral("Уменьшение\nизображения"),
                                              int(TPreviewTool::ZoomOut), true);
    ToolButtonPan = MakePreviewToolButton(*ToolBar, "ToolButtonPan", QStringLiteral("Панорамирование\nизображения"),
                                          int(TPreviewTool::Pan), true);
    ToolButtonSeparator2 = MakePreviewToolSeparator(*ToolBar, "ToolButtonSeparator2");
    ToolButtonZoomToAll = MakePreviewToolButton(*ToolBar, "ToolButtonZoomToAll",
                                                QStringLiteral("Увидеть всё\nизображение"),
                                                int(TPreviewTool::ZoomToAll), false);
    ToolButtonFullWindow = MakePreviewToolButton(*ToolBar, "ToolButtonFullWindow",
                                                 QStringLiteral("Просмотр изображения\nв отдельном окне"),
                                                 int(TPreviewTool::FullWindow), false);
    row->addStretch();
}

void TPreviewDialogExtension::CreateView()
{
    TextLabel = new TTextLabel;
    TextLabel->setObjectName(QStringLiteral("TextLabel"));
    TextLabel->SetStyle(tlsSimpleEndEllipsis);
    TextLabel->SetAutoSize(false);
    TextLabel->setMinimumHeight(16);

    PanelView = new TPanelEx;
    PanelView->setObjectName(QStringLiteral("PanelView"));
    PanelView->setAutoFillBackground(true);
    QPalette frame = PanelView->palette();
    frame.setColor(QPalette::Window, ColorToQColor(PreviewFrameColor));
    PanelView->setPalette(frame);
    Container = new TContainer(PanelView);
    SetUpPreviewView(*Container);
    Container->SetColor(Colors::clBtnFace);
    Container->setEnabled(false);
    Container->installEventFilter(this);
    auto *frameLayout = new QVBoxLayout(PanelView);
    // The margin lets the panel's background colour show as a thin frame: a content area of 100 by
    // 80 pixels leaves 98 by 78 for the view.
    frameLayout->setContentsMargins(1, 1, 1, 1);
    frameLayout->addWidget(Container);
}

void TPreviewDialogExtension::ConnectHandlers()
{
    ConnectNavigationButtons(*Container, *ToolButtonZoomIn, *ToolButtonZoomOut, *ToolButtonPan,
                             *ToolButtonZoomToAll);
    // The handler is looked up at each click, so it can be assigned after construction; while it
    // is empty the click does nothing.
    connect(ToolButtonInfo, &QToolButton::clicked, this, [this] {
        if (OnInformation)
            OnInformation();
    });
    connect(ToolButtonFullWindow, &QToolButton::clicked, this, [this] {
        if (OnFullWindow)
            OnFullWindow();
    });
    connect(ButtonView, &QPushButton::clicked, this, [this] {
        if (OnView)
            OnView();
    });
    // Uses clicked rather than toggled, so that setting the box from code does not start a
    // preview.
    connect(CheckBoxPreview, &QCheckBox::clicked, this, [this] { CheckBoxPreviewClick(); });
}

// Ticking the box asks for a preview at once, without waiting for the next selection change;
// unticking frees the button and leaves the current picture in place.
void TPreviewDialogExtension::CheckBoxPreviewClick()
{
    ButtonView->setEnabled(!CheckBoxPreview->isChecked());
    if (CheckBoxPreview->isChecked() && OnView)
        OnView();
}

void TPreviewDialogExtension::SetState(bool enabled, bool showNavigation, bool allowFullWindow)
{
    navigationShown = showNavigation;
    TextLabel->setEnabled(enabled);
    ToolButtonInfo->setEnabled(enabled);
    Container->update();
    for (QToolButton *button : {ToolButtonZoomIn, ToolButtonZoomOut, ToolButtonPan, ToolButtonZoomToAll}) {
        button->setVisible(showNavigation);
        button->setEnabled(enabled);
    }
    ToolButtonSeparator2->setVisible(showNavigation);
    // Hiding navigation hides this button as well, even when allowFullWindow is true.
    const bool fullWindowShown = showNavigation && allowFullWindow;
    ToolButtonFullWindow->setVisible(fullWindowShown);
    // The handler is tested at this moment, so assigning OnFullWindow later affects the button
    // only at the next SetState.
    ToolButtonFullWindow->setEnabled(enabled && OnFullWindow != nullptr);
    ToolButtonSeparator1->setVisible(fullWindowShown);
}

bool TPreviewDialogExtension::eventFilter(QObject *watched, QEvent *event)
{
    // Qt reports the second press of a double click as MouseButtonDblClick, so both types are
    // caught. While navigation is hidden they are swallowed; moves, releases and wheel events
    // still pass.
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (watched == Container && press && !navigationShown)
        return true;
    return QWidget::eventFilter(watched, event);
}
