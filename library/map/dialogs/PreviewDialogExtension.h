#pragma once

#include <QWidget>
#include <functional>

class QFrame;
class QHBoxLayout;
class QCheckBox;
class QPushButton;
class QToolButton;
class TContainer;
class TPanelEx;
class TTextLabel;

// The preview pane of the raster file dialogs: a toolbar, the file's text, a small map view
// that shows the selected file, the "Авто" check box and the "Просмотр" button. What the pane
// asks of its dialog goes through its three notifications.
class TPreviewDialogExtension : public QWidget
{
    Q_OBJECT
public:
    explicit TPreviewDialogExtension(QWidget *parent = nullptr);

    // Enabled follows the file's availability; the navigation buttons and the full-window
    // button show only as allowed. The pane starts with all three false.
    void SetState(bool enabled, bool showNavigation, bool allowFullWindow);

    std::function<void()> OnView;
    std::function<void()> OnFullWindow;
    std::function<void()> OnInformation;

    QWidget *ToolBar;
    QToolButton *ToolButtonInfo;
    QFrame *ToolButtonSeparator1;
    QToolButton *ToolButtonZoomIn;
    QToolButton *ToolButtonZoomOut;
    QToolButton *ToolButtonPan;
    QFrame *ToolButtonSeparator2;
    QToolButton *ToolButtonZoomToAll;
    QToolButton *ToolButtonFullWindow;
    TTextLabel *TextLabel;
    TPanelEx *PanelView;
    TContainer *Container;
    QCheckBox *CheckBoxPreview;
    QPushButton *ButtonView;

protected:
    // A mouse press in the view is ignored while the navigation buttons are hidden.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateToolBar();
    void CreateView();
    void ConnectHandlers();
    void CheckBoxPreviewClick();

    bool navigationShown = false;
};

// The standard view settings of the preview views: no scroll bars, no border, one scale for
// both axes, any magnification, no mode.
void SetUpPreviewView(TContainer &view);
// The grouped zoom-in, zoom-out and pan buttons set the view's mode; zoom-to-all shows its
// full extent.
void ConnectNavigationButtons(TContainer &view, QToolButton &zoomIn, QToolButton &zoomOut,
                              QToolButton &pan, QToolButton &zoomToAll);
// A toolbar button with the hint and picture of the preview toolbars.
QToolButton *MakePreviewToolButton(QWidget &bar, const char *name, const QString &hint, int tool,
                                   bool checkable);
// A vertical separator line in a preview toolbar.
QFrame *MakePreviewToolSeparator(QWidget &bar, const char *name);
