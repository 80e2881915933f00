/*
 * Implements a field with a button and a popup grid of cells. A face widget covering the control
 * and a popup widget do the painting and mouse input, and both forward to the selector, which
 * holds the hot cell, the selected cell and the open state. DropDown and CloseUp form a pair: the
 * first saves and turns off the application's hints, the second restores them. A process-wide
 * pointer to the open selector lets a newly opened one close the other first. Picking a cell
 * closes the grid, then selects, then notifies.
 */
#include "library/trees/selectors/Selector.h"

#include "platform/ui/forms/Hints.h"
#include "platform/ui/controls/PopupPlacement.h"
#include "platform/ui/controls/PopupWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <qdrawutil.h>

namespace {

// Returns a reference to the pointer, so callers both read and assign it; null means no selector
// is open.
TCustomSelector *&OpenSelectorReference()
{
    static TCustomSelector *open = nullptr;
    return open;
}

int Scaled(const QWidget *widget, int pixels)
{
    // Pixel sizes are given for 96 dpi: 21 becomes 32 at 144 dpi (31.5 rounded). A resolution of
    // zero or less counts as 96.
    const qreal dpi = widget->logicalDpiY() > 0 ? widget->logicalDpiY() : 96;
    return qRound(pixels * dpi / 96.0);
}

void DrawSunkenEdge(QPainter &painter, const QRect &rect, const QPalette &palette)
{
    qDrawWinPanel(&painter, rect, palette, true);
}

} // namespace

// The control's face: paints the selector and takes its mouse.
class TSelectorImage : public QWidget
{
public:
    explicit TSelectorImage(TCustomSelector *selector) : QWidget(selector), selector(selector)
    {
        setObjectName(QStringLiteral("SelectorImage"));
        // Without tracking, moves would arrive only while a button is held.
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        selector->PaintControl(painter);
    }
    // The events are passed on unchanged: LayoutButton gives this widget the selector's full
    // rectangle, so both share the same coordinates.
    void mousePressEvent(QMouseEvent *event) override { selector->ValueMousePress(event); }
    void mouseMoveEvent(QMouseEvent *event) override { selector->ValueMouseMove(event); }
    void mouseReleaseEvent(QMouseEvent *event) override { selector->ValueMouseRelease(event); }
    void leaveEvent(QEvent *) override { selector->update(); }

private:
    TCustomSelector *selector;
};

TPopupImage::TPopupImage(TCustomSelector *selector) : QWidget(selector), selector(selector)
{
    setObjectName(QStringLiteral("PopupControl"));
    setMouseTracking(true);
    // Tells Qt not to clear the background first, which holds because the buffer covers the whole
    // widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPopupImage::paintEvent(QPaintEvent *)
{
    // The buffer starts with undefined pixels; PaintGrid fills its whole area before anything
    // else. The inner block ends the first painter before the image is read, and one final copy
    // avoids flicker.
    QImage buffer(size(), QImage::Format_RGB32);
    {
        QPainter painter(&buffer);
        selector->PaintGrid(painter);
    }
    QPainter(this).drawImage(0, 0, buffer);
}

void TPopupImage::mouseMoveEvent(QMouseEvent *event)
{
    selector->PopupMouseMove(event->position().toPoint());
}

void TPopupImage::mouseReleaseEvent(QMouseEvent *event)
{
    // Just the first left release after ResetClicks counts, so the second release of a double
    // click picks nothing. DropDown resets the count at each opening.
    if (event->button() != Qt::LeftButton || ++releases > 1)
        return;
    selector->PopupMouseRelease(event->position().toPoint());
}

TComboButton::TComboButton(QWidget *parent) : TSpeedButton(parent)
{
    setObjectName(QStringLiteral("ComboButton"));
    SetGlyph(QImage(QStringLiteral(":/selectors/CS_COMBO.png")));
}

TCustomSelector::TCustomSelector(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // A hidden widget receives its resize event only when it is shown, so this does not reach
    // LayoutButton before the children exist. The constructor therefore calls LayoutButton itself
    // at the end.
    resize(Scaled(this, 64), Scaled(this, 21));
    selectorImage = new TSelectorImage(this);
    buttonPanel = new QWidget(this);
    buttonPanel->setObjectName(QStringLiteral("ButtonPanel"));
    comboButton = new TComboButton(buttonPanel);
    comboButton->OnClick = [this](TSpeedButton *) {
        // A selector that is itself a top-level window does not take the focus here.
        if (window() != this)
            setFocus(Qt::MouseFocusReason);
        DropDown();
    };
    popupWindow = new TPopupWindow(this);
    popupWindow->setObjectName(QStringLiteral("PopupWindow"));
    popupWindow->OnCancelMode = [this] {
        // Queued so that the window is not hidden from inside its own callback. With the selector
        // as context, Qt drops the call if the selector is destroyed first.
        QMetaObject::invokeMethod(this, [this] { CloseUp(false); }, Qt::QueuedConnection);
    };
    popupControl = CreatePopupControl();
    popupWindow->SetControl(popupControl);
    LayoutButton();
}

TCustomSelector::~TCustomSelector()
{
    CloseUp(false);
    // CloseUp returns early when the popup is already hidden, so the pointer is checked again here
    // and cannot outlive the selector.
    if (OpenSelectorReference() == this)
        OpenSelectorReference() = nullptr;
}

QWidget *TCustomSelector::CreatePopupControl()
{
    return new TPopupImage(this);
}

TCustomSelector *TCustomSelector::OpenSelector()
{
    return OpenSelectorReference();
}

bool TCustomSelector::DroppedDown() const
{
    // The window's visibility is the only record of the open state; there is no separate flag to
    // keep in step.
    return popupWindow && popupWindow->isVisible();
}

void TCustomSelector::Repaint()
{
    // Both are updated because the face is a child widget and does the actual painting.
    update();
    selectorImage->update();
}

void TCustomSelector::SetAutoHeight(bool value)
{
    autoHeight = value;
    ApplyAutoHeight();
    LayoutButton();
}

// The border changes the automatic height, the button's place and the painted frame, so all three
// are brought up to date.
void TCustomSelector::SetBorderStyle(TFormBorderStyle value)
{
    borderStyle = value;
    ApplyAutoHeight();
    LayoutButton();
    Repaint();
}

void TCustomSelector::SetStyle(TSelectorStyle value)
{
    selectorStyle = value;
    Repaint();
}

void TCustomSelector::SetImageList(TCustomImageList *value)
{
    imageList = value;
    Repaint();
}

void TCustomSelector::SetImageIndex(int value)
{
    imageIndex = qMax(-1, value);
    Repaint();
}

int TCustomSelector::AutoHeightPixels() const
{
    // Without a border the 2-pixel frame above and below falls away: 21 becomes 17 at 96 dpi.
    return Scaled(this, 21) - (borderStyle == bsSingle ? 0 : 4);
}

void TCustomSelector::ApplyAutoHeight()
{
    if (!autoHeight)
        return;
    // The comparison ends the recursion: resize leads back here through resizeEvent, and the
    // second pass finds the height already right.
    if (height() != AutoHeightPixels())
        resize(width(), AutoHeightPixels());
}

QSize TCustomSelector::sizeHint() const
{
    return {Scaled(this, 64), autoHeight ? AutoHeightPixels() : height()};
}

int TCustomSelector::ButtonPanelWidth() const
{
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

void TCustomSelector::LayoutButton()
{
    const int s = ButtonPanelWidth();
    // With a border the button stays inside the 2-pixel frame: for a 64 by 21 control and a button
    // width of 17 it starts at x 45 and is 17 high.
    if (borderStyle == bsSingle)
        buttonPanel->setGeometry(width() - s - 2, 2, s, height() - 4);
    else
        buttonPanel->setGeometry(width() - s, 0, s, height());
    comboButton->setGeometry(buttonPanel->rect());
    selectorImage->setGeometry(rect());
    // The face covers the whole control, so the button panel must be kept above it to be seen and
    // clicked.
    buttonPanel->raise();
}

QPoint TCustomSelector::CellFromPoint(QPoint Point) const
{
    return BaseCellFromPoint(Grid, Point);
}

QRect TCustomSelector::GetCellsRect(int Col1, int Row1, int Col2, int Row2) const
{
    return BaseCellsRect(Grid, Col1, Row1, Col2, Row2);
}

QRect TCustomSelector::GetValueRect() const
{
    // The focus rectangle, 2 pixels further out than the value area in PaintControl. Without a
    // border both grow by one pixel on each side.
    QRect rect = SelectorRect(3, 3, width() - ButtonPanelWidth() - 4, height() - 3);
    if (borderStyle != bsSingle)
        rect.adjust(-1, -1, 1, 1);
    return rect;
}

void TCustomSelector::DrawCurrentValue(QPainter &Canvas, QRect Rect, int Col, int Row)
{
    if (imageList) {
        const QImage picture = imageList->Image(imageIndex);
        if (!picture.isNull()) {
            // Places the top 8 pixels above the vertical centre.
            const int top = (Rect.top() + Rect.bottom() + 1) / 2 - 8;
            if (isEnabled()) {
                Canvas.drawImage(Rect.left(), top, picture);
            } else {
                Canvas.setOpacity(0.35);
                Canvas.drawImage(Rect.left(), top, picture);
                // Restored so that OnDrawValue does not paint half transparent.
                Canvas.setOpacity(1.0);
            }
        }
        // The shift applies even when the index has no picture, so values line up with and without
        // one.
        Rect.setLeft(Rect.left() + 18);
    }
    if (OnDrawValue)
        OnDrawValue(this, Canvas, Rect, Col, Row);
}

void TCustomSelector::PaintControl(QPainter &painter)
{
    QRect inner = rect();
    if (borderStyle == bsSingle) {
        DrawSunkenEdge(painter, rect(), palette());
        inner = SelectorRect(2, 2, width() - 2, height() - 2);
    }
    painter.fillRect(inner, palette().color(isEnabled() ? QPalette::Base : QPalette::Button));
    if (hasFocus() && ShowFocusRect) {
        QStyleOptionFocusRect option;
        option.rect = GetValueRect();
        option.palette = palette();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
    QRect value = SelectorRect(5, 5, width() - ButtonPanelWidth() - 6, height() - 5);
    if (borderStyle != bsSingle)
        value.adjust(-1, -1, 1, 1);
    // A selector without a value shows just its background; OnDrawValue is not called for it.
    if (!None())
        DrawCurrentValue(painter, value, SelectedCol, SelectedRow);
}

void TCustomSelector::PaintGrid(QPainter &painter)
{
    const QRect all = popupControl->rect();
    painter.fillRect(all, palette().color(QPalette::Button));
    qDrawWinPanel(&painter, all, palette(), false);
    // All edges are drawn before the first cell, because each reaches 2 pixels beyond its cell and
    // could paint over a finished neighbour.
    for (int row = 0; row < Grid.RowCount; ++row)
        for (int col = 0; col < Grid.ColCount; ++col)
            qDrawWinPanel(&painter, GetCellRect(col, row).adjusted(-2, -2, 2, 2), palette(), true);
    if (OnDrawCell)
        for (int row = 0; row < Grid.RowCount; ++row)
            for (int col = 0; col < Grid.ColCount; ++col)
                OnDrawCell(this, painter, GetCellRect(col, row), col, row);
    // Last, so that the frame of the hot cell lies on top of the cells.
    DrawHighlight(painter);
}

void TCustomSelector::DrawHighlight(QPainter &painter)
{
    if (HotCol < 0 || HotRow < 0)
        return;
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // The outline falls one pixel outside the cell on every side: for a cell from 10 to 19 it runs
    // from 9 to 20, since drawRect adds one pixel at the right and bottom.
    painter.drawRect(GetCellRect(HotCol, HotRow).adjusted(-1, -1, 0, 0));
}

void TCustomSelector::HighlightCell(int Col, int Row)
{
    // Mouse moves within one cell cause no repaint.
    if (Col == HotCol && Row == HotRow)
        return;
    HotCol = Col;
    HotRow = Row;
    popupControl->update();
}

void TCustomSelector::DropDown()
{
    TCustomSelector *open = OpenSelectorReference();
    // The other selector must close before the hint setting is saved below. Its CloseUp restores
    // the setting; saved earlier, the value would be the switched-off one and hints would stay
    // off.
    if (open && open != this)
        open->CloseUp(false);
    CancelHint();
    // A second call closes the grid, so button, click and keys all toggle through this method.
    if (DroppedDown()) {
        CloseUp(false);
        return;
    }
    if (!isEnabled())
        return;
    Repaint();
    savedShowHint = ApplicationShowHint();
    SetApplicationShowHint(false);
    bool handled = false;
    if (OnDropDown)
        OnDropDown(this, handled);
    // The handler has shown something of its own: hints come back at once, and the selector does
    // not count as open.
    if (handled) {
        SetApplicationShowHint(savedShowHint);
        return;
    }
    HotCol = HotRow = -1;
    if (auto *image = qobject_cast<TPopupImage *>(popupControl)) {
        image->ResetClicks();
        const QRect grid = GetCellsRect(0, 0, Grid.ColCount - 1, Grid.RowCount - 1);
        // QRect's right and bottom are inclusive, hence the 1; the 4 leaves a margin. A right edge
        // of 150 gives a width of 155. A popup control of another class keeps its own size.
        image->resize(grid.right() + 1 + 4, grid.bottom() + 1 + 4);
    }
    popupWindow->SetControl(popupControl);
    const QRect owner(mapToGlobal(QPoint(0, 0)), size());
    // The whole screen is used, not just the part free of task bars; the large rectangle stands in
    // when there is no screen.
    const QRect desktop = screen() ? screen()->geometry() : QRect(0, 0, 10000, 10000);
    const PopupPlacement placement = PlacePopup(owner, popupControl->size(), desktop);
    popupWindow->ShowAt(placement.topLeft);
    popupControl->update();
    OpenSelectorReference() = this;
}

void TCustomSelector::CloseUp(bool ValueSelected)
{
    // Returns without an event when nothing is open, so callers need not check. The flag stops a
    // nested call made while the window is being hidden, which would report the closing twice.
    if (!DroppedDown() || closing)
        return;
    closing = true;
    CancelHint();
    if (!QCoreApplication::closingDown())
        SetApplicationShowHint(savedShowHint);
    popupWindow->hide();
    if (OpenSelectorReference() == this)
        OpenSelectorReference() = nullptr;
    Repaint();
    closing = false;
    // Called last, when the pointer and the flag are already cleared, so the handler sees a closed
    // selector and may open one again.
    if (OnCloseUp)
        OnCloseUp(this, ValueSelected);
}

void TCustomSelector::SelectCell(int Col, int Row)
{
    Col = qBound(0, Col, Grid.ColCount - 1);
    Row = qBound(0, Row, Grid.RowCount - 1);
    // Choosing the selected cell again is no change, unless the selector had no value; then it
    // counts as a choice.
    if (Col == SelectedCol && Row == SelectedRow && !none)
        return;
    none = false;
    SelectedCol = Col;
    SelectedRow = Row;
    Change();
    Repaint();
}

void TCustomSelector::Change()
{
    if (OnChange)
        OnChange(this);
    Repaint();
}

void TCustomSelector::PopupMouseMove(QPoint point)
{
    const QPoint cell = CellFromPoint(point);
    HighlightCell(cell.x(), cell.y());
}

void TCustomSelector::PopupMouseRelease(QPoint point)
{
    // The cell is worked out while the popup is still open. OnCloseUp then runs before the
    // selection changes, so its handler still sees the old value.
    const QPoint cell = CellFromPoint(point);
    CloseUp(true);
    SelectCell(cell.x(), cell.y());
}

void TCustomSelector::ValueMousePress(QMouseEvent *event)
{
    // Only the simple style opens from a press on the face; ValueMouseRelease handles the
    // drop-down style.
    if (event->button() != Qt::LeftButton || selectorStyle != ssSimple)
        return;
    if (focusPolicy() & Qt::TabFocus)
        setFocus(Qt::MouseFocusReason);
    DropDown();
}

void TCustomSelector::ValueMouseMove(QMouseEvent *event)
{
    if (!DroppedDown()) {
        if (selectorStyle == ssDropDown)
            Repaint();
        return;
    }
    // Supports press, drag and release in one movement: the face keeps getting the mouse while the
    // button is down, so the global position is mapped into the popup.
    if (event->buttons() & Qt::LeftButton)
        PopupMouseMove(popupControl->mapFromGlobal(event->globalPosition().toPoint()));
}

void TCustomSelector::ValueMouseRelease(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (DroppedDown()) {
        const QPoint point = popupControl->mapFromGlobal(event->globalPosition().toPoint());
        // A release outside the grid leaves it open, so a plain click on the face opens the grid
        // for a second click.
        if (popupControl->rect().contains(point))
            PopupMouseRelease(point);
        return;
    }
    // In this style the face works as a button: a click on it fires OnChange with the current
    // value, without opening the grid.
    if (selectorStyle == ssDropDown && rect().contains(event->position().toPoint())) {
        Repaint();
        Change();
    }
}

bool TCustomSelector::event(QEvent *event)
{
    // While the grid is open the control takes every key, Tab included.
    if (event->type() == QEvent::KeyPress && DroppedDown()) {
        // QWidget::event would use Tab to move the focus before keyPressEvent saw it. Returning
        // true also keeps keys that were not handled from going on to the parent.
        keyPressEvent(static_cast<QKeyEvent *>(event));
        return true;
    }
    return QWidget::event(event);
}

void TCustomSelector::keyPressEvent(QKeyEvent *event)
{
    const bool toggle = event->key() == Qt::Key_F4 ||
                        (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier));
    if (toggle) {
        DropDown();
        event->accept();
    } else if (event->key() == Qt::Key_Escape && DroppedDown()) {
        CloseUp(false);
        event->accept();
    } else {
        QWidget::keyPressEvent(event);
    }
}

void TCustomSelector::focusOutEvent(QFocusEvent *event)
{
    // An open grid does not survive the loss of focus; it closes without a choice.
    CloseUp(false);
    Repaint();
    QWidget::focusOutEvent(event);
}

void TCustomSelector::focusInEvent(QFocusEvent *event)
{
    Repaint();
    QWidget::focusInEvent(event);
}

void TCustomSelector::resizeEvent(QResizeEvent *event)
{
    // The height is settled first, because LayoutButton sizes the button and the face from it.
    ApplyAutoHeight();
    LayoutButton();
    QWidget::resizeEvent(event);
}

void TCustomSelector::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        // The event arrives after the state has changed, so isEnabled gives the new one. A
        // selector disabled while open closes without a choice.
        if (!isEnabled())
            CloseUp(false);
        comboButton->setEnabled(isEnabled());
        Repaint();
    }
    QWidget::changeEvent(event);
}
