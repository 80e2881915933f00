// The parts at the right edge of a complex edit: arrows, button, postfix area.
#include "library/controls/edits/ComboSpeedButton.h"
#include "library/controls/edits/ComplexEdit.h"
#include "library/controls/edits/ComplexEditLayout.h"
#include "library/controls/edits/PostfixControl.h"
#include "library/core/system/KeyboardState.h"
#include "platform/base/Color.h"

#include <QPainter>

namespace {

const int PartHeight = 17;
// The blank that a line edit keeps on each side of its text.
constexpr int LineEditTextMargin = 2;

} // namespace

ComplexEditParts TCustomComplexEdit::Parts() const
{
    return {arrowsShow, arrowsWidth, buttonShow, buttonWidth, PostfixWidth(), hasFrame()};
}

int TCustomComplexEdit::WidthForText(const QString &Text) const
{
    const ComplexEditParts parts = Parts();
    // The text margins cover only the parts. The frame and the line edit's own blank take room on
    // both sides as well, so each counts twice.
    return fontMetrics().horizontalAdvance(Text) + LeftTextMargin(parts) + RightTextMargin(parts) +
           2 * FrameWidth() + 2 * LineEditTextMargin + 2;
}

void TCustomComplexEdit::UpdateMargins()
{
    const ComplexEditParts parts = Parts();
    setTextMargins(LeftTextMargin(parts), 0, RightTextMargin(parts), 0);
}

void TCustomComplexEdit::resizeEvent(QResizeEvent *event)
{
    TCustomMaskEdit::resizeEvent(event);
    LayoutButtons();
}

// Places the parts from right to left. x is the left edge of what is placed so far, counted from
// the client's left, and a hidden part leaves it alone. With a client width of 100 and both parts
// 16 wide, the button starts at 84, the arrows at 68, and a postfix area of 20 at 48. A shown part
// that does not exist yet is created here first.
void TCustomComplexEdit::LayoutButtons()
{
    const QRect client = ClientRect();
    int x = client.width();
    if (buttonShow)
        EnsureButton();
    LayoutButton(client.width(), client.height(), x);
    if (arrowsShow)
        EnsureArrows();
    LayoutArrows(client.width(), client.height(), x);
    if (postfix)
        postfix->setGeometry(client.left() + x - postfix->width(), client.top(), postfix->width(), client.height());
    // The margins must follow every change of the parts, or the text would run beneath them.
    UpdateMargins();
}

void TCustomComplexEdit::LayoutButton(int clientWidth, int clientHeight, int &x)
{
    if (!button)
        return;
    button->setVisible(buttonShow);
    if (!buttonShow)
        return;
    x = clientWidth - buttonWidth;
    const QPoint origin = ClientRect().topLeft();
    button->setGeometry(origin.x() + x, origin.y(), buttonWidth, clientHeight);
}

void TCustomComplexEdit::LayoutArrows(int clientWidth, int clientHeight, int &x)
{
    if (!arrows)
        return;
    arrows->setVisible(arrowsShow);
    if (!arrowsShow)
        return;
    // Counts from the right edge and not from x. PartsWidth includes the button only while it is
    // shown, so the arrows move up to the edge when it is hidden.
    x = clientWidth - PartsWidth(Parts());
    const QPoint origin = ClientRect().topLeft();
    arrows->setGeometry(origin.x() + x, origin.y(), arrowsWidth, clientHeight);
}

void TCustomComplexEdit::EnsureArrows()
{
    if (arrows)
        return;
    arrows = new TUpDown(this);
    arrows->setObjectName(QStringLiteral("Arrows"));
    arrows->setGeometry(-1000, 0, arrowsWidth, PartHeight);
    arrows->hide();
    arrows->setCursor(Qt::ArrowCursor);
    arrows->OnClick = [this](QObject *, TUDBtnType pressed) { ArrowsClick(pressed); };
    // Arrows created late take the edit's present state here. Unlike the button, they also need
    // editorEnabled.
    arrows->setEnabled(CanEdit() && editorEnabled);
}

void TCustomComplexEdit::EnsureButton()
{
    if (button)
        return;
    button = new TComboSpeedButton(this);
    button->setObjectName(QStringLiteral("Button"));
    // Reading or setting the bitmap can create the button outside a layout pass. It then stays
    // hidden, left of the visible area, until LayoutButtons runs.
    button->setGeometry(-1000, 0, buttonWidth, PartHeight);
    button->hide();
    button->setCursor(Qt::ArrowCursor);
    connect(button, &QAbstractButton::clicked, this, [this] { PerformButtonClick(); });
    button->setEnabled(CanEdit());
}

void TCustomComplexEdit::SetArrowsShow(bool value)
{
    if (value == arrowsShow)
        return;
    arrowsShow = value;
    LayoutButtons();
}

void TCustomComplexEdit::SetArrowsWidth(int value)
{
    if (value == arrowsWidth)
        return;
    arrowsWidth = value;
    LayoutButtons();
}

void TCustomComplexEdit::SetButtonShow(bool value)
{
    if (value == buttonShow)
        return;
    buttonShow = value;
    LayoutButtons();
}

void TCustomComplexEdit::SetButtonWidth(int value)
{
    if (value == buttonWidth)
        return;
    buttonWidth = value;
    LayoutButtons();
}

QPixmap TCustomComplexEdit::ButtonBitmap()
{
    EnsureButton();
    return button->Glyph();
}

void TCustomComplexEdit::SetButtonBitmap(const QPixmap &bitmap)
{
    EnsureButton();
    button->SetGlyph(bitmap);
}

QString TCustomComplexEdit::ButtonHint() const
{
    return button ? button->toolTip() : QString();
}

void TCustomComplexEdit::SetButtonHint(const QString &hint)
{
    // An empty hint is no reason to create a button, but it still clears the hint of an existing
    // one.
    if (!hint.isEmpty())
        EnsureButton();
    if (button)
        button->setToolTip(hint);
}

int TCustomComplexEdit::PostfixWidth() const
{
    return postfix ? postfix->width() : 0;
}

void TCustomComplexEdit::SetPostfixWidth(int width)
{
    // A negative width counts as 0. Without a postfix area the current width is 0 too, so asking
    // for none creates nothing.
    width = std::max(width, 0);
    if (width == PostfixWidth())
        return;
    if (!postfix)
        postfix = new TPostfixControl(this);
    // Only the width is settled here; LayoutButtons then sets the position and the height.
    postfix->resize(width, postfix->height());
    LayoutButtons();
}

void TCustomComplexEdit::PaintPostfixBackground(QPainter &canvas, const QRect &rect)
{
    canvas.fillRect(rect, palette().color(QPalette::Base));
}

void TCustomComplexEdit::ArrowsClick(TUDBtnType pressed)
{
    // The pane closes before the step, so the step starts from the text that CloseUp has put into
    // its normal form. The keys are read at the moment of the click, and Ctrl wins when Shift is
    // held too.
    FocusEdit();
    CloseUp(false);
    const bool up = pressed == btNext;
    if (IsCtrlDown())
        UpDown(up ? uddLargeUp : uddLargeDown);
    else if (IsShiftDown())
        UpDown(up ? uddSmallUp : uddSmallDown);
    else
        UpDown(up ? uddUp : uddDown);
}
