/*
 * Builds a check box from a child that draws the mark and holds the state, and a caption that the
 * outer control paints beside it. Setters that affect the caption's extent call AdjustSize, which
 * measures the caption, resizes the control and centres the mark. A click on the outer control is
 * handed to the child, whose state change calls onClick and repaints. Sizing and painting both use
 * MeasuredCaption and CaptionLeft, so they agree on where the caption lies.
 */
#include "library/controls/panels/AutoCheckBox.h"

#include "platform/ui/drawing/Canvas.h"

#include <QEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <algorithm>
#include <cstdlib>

TInternalCheckBox::TInternalCheckBox(QWidget *parent) : QCheckBox(parent)
{
}

void TInternalCheckBox::focusInEvent(QFocusEvent *event)
{
    QCheckBox::focusInEvent(event);
    // The outer control draws the focus frame round the caption, so it has to repaint when the
    // child gains or loses focus.
    if (parentWidget())
        parentWidget()->update();
}

void TInternalCheckBox::focusOutEvent(QFocusEvent *event)
{
    QCheckBox::focusOutEvent(event);
    if (parentWidget())
        parentWidget()->update();
}

TCustomAutoButtonControl::TCustomAutoButtonControl(QWidget *parent)
    : QWidget(parent), checkBox(new TInternalCheckBox(this))
{
    checkBox->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(checkBox);
    // The signal also comes when the program changes the state, so SetChecked and SetState reach
    // onClick too unless clicksDisabled is set. The repaint happens either way.
    connect(checkBox, &QCheckBox::stateChanged, this, [this] {
        if (onClick && !clicksDisabled)
            onClick(this);
        update();
    });
    AdjustSize();
}

void TCustomAutoButtonControl::SetCaption(const QString &value)
{
    if (caption == value)
        return;
    caption = value;
    AdjustSize();
    update();
}

void TCustomAutoButtonControl::SetChecked(bool value)
{
    checkBox->setChecked(value);
}

void TCustomAutoButtonControl::SetEnabled(bool value)
{
    if (value == Enabled())
        return;
    checkBox->setEnabled(value);
    setEnabled(value);
    update();
}

void TCustomAutoButtonControl::SetDeltaWidth(int value)
{
    if (deltaWidth == value)
        return;
    deltaWidth = value;
    AdjustSize();
}

void TCustomAutoButtonControl::SetStyle(TTextLabelStyle value)
{
    if (captionStyle == value)
        return;
    captionStyle = value;
    AdjustSize();
    update();
}

void TCustomAutoButtonControl::SetHeaderMode(bool value)
{
    if (headerMode == value)
        return;
    headerMode = value;
    update();
}

void TCustomAutoButtonControl::SetAutoSize(bool value)
{
    autoSize = value;
    AdjustSize();
}

void TCustomAutoButtonControl::SetTopIndexOffset(int value)
{
    topIndexOffset = value;
    AdjustSize();
    update();
}

void TCustomAutoButtonControl::SetBottomIndexOffset(int value)
{
    bottomIndexOffset = value;
    AdjustSize();
    update();
}

QSize TCustomAutoButtonControl::CheckMarkSize() const
{
    return QSize(style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, checkBox),
                 style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, checkBox));
}

// With a 9-point font and a mark 13 pixels wide the caption starts at 9 / 3 + 13 + 2 + 2 = 20.
int TCustomAutoButtonControl::CaptionLeft() const
{
    // The classic look leaves 2 pixels more than the themed one.
    return std::abs(QFontInfo(font()).pointSize()) / 3 + CheckMarkSize().width() + 2 + 2;
}

// The caption measured on a scratch canvas with the control's font.
QSize TCustomAutoButtonControl::MeasuredCaption() const
{
    // The image only gives the painter a device to measure on; nothing drawn there is kept.
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scratch);
    TCanvas canvas(painter);
    canvas.Font = font();
    return GetCaptionExtent(caption, captionStyle, canvas, rect(), taLeftJustify, true, topIndexOffset, bottomIndexOffset);
}

void TCustomAutoButtonControl::AdjustSize()
{
    // One sizing at a time: resizing below must not start another.
    static bool sizing = false;
    if (sizing)
        return;
    // The flag is shared by all controls of this class, so each path from here on must reach the
    // reset at the end, or no control would be sized again.
    sizing = true;
    const QSize mark = CheckMarkSize();
    QSize size = mark;
    if (!caption.isEmpty()) {
        const QSize text = MeasuredCaption();
        const int lineHeight = QFontMetrics(font()).height();
        // A caption 50 wide that starts at 20, with line height 15, a 13-pixel mark and no
        // deltaWidth, gives 70 by 19.
        size = QSize(text.width() + CaptionLeft() + deltaWidth, std::max(lineHeight + 4, mark.height()));
    }
    if (autoSize)
        resize(size);
    // Uses the height after any resize. A 13-pixel mark in a control 19 high is placed at 3; in a
    // lower control the mark is cut to the control's height.
    const int markHeight = std::min(mark.height(), height());
    checkBox->setGeometry(0, (height() - markHeight) / 2, mark.width(), markHeight);
    update();
    sizing = false;
}

QRect TCustomAutoButtonControl::CaptionRect() const
{
    const int captionHeight = MeasuredCaption().height();
    // A caption 15 high in a control 19 high gets top 1 and bottom 15. The rectangle runs to the
    // control's right edge, not to the end of the text.
    const int top = (height() - captionHeight - 1) / 2;
    return QRect(QPoint(CaptionLeft(), top), QPoint(width() - 1, top + captionHeight - 1));
}

void TCustomAutoButtonControl::paintEvent(QPaintEvent *)
{
    // With no caption there is no background fill and no focus frame, only the child's mark.
    if (caption.isEmpty())
        return;
    QPainter painter(this);
    TCanvas canvas(painter);
    canvas.Font = font();
    canvas.FontColor = Colors::clWindowText;
    // Set before the background is filled, so that the fill leaves out the child's area.
    canvas.ExcludeClipRect(checkBox->geometry());
    painter.fillRect(rect(), palette().color(backgroundRole()));
    QRect captionRect = CaptionRect();
    DrawCaption(caption, captionStyle, canvas, captionRect, taLeftJustify, isEnabled(), true, topIndexOffset,
                bottomIndexOffset, true);
    if (!checkBox->hasFocus())
        return;
    const int captionWidth = MeasuredCaption().width();
    // Narrows the frame to the text when there is room: a caption 50 wide gives 49, and the
    // adjustment below adds 2 pixels on the left and 1 on the right, 52 in all.
    if (captionRect.width() >= captionWidth - 1)
        captionRect.setWidth(captionWidth - 1);
    captionRect.adjust(-2, 0, 1, 0);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = captionRect;
    option.backgroundColor = Qt::white;
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

void TCustomAutoButtonControl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Focus moves first, so onClick, reached through the child's state change, runs after the
    // focus request.
    checkBox->setFocus(Qt::MouseFocusReason);
    checkBox->click();
}

void TCustomAutoButtonControl::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A new font changes the caption's extent and so the control's size, while a new palette only
    // has to be handed on to the child.
    if (event->type() == QEvent::FontChange)
        AdjustSize();
    else if (event->type() == QEvent::PaletteChange)
        checkBox->setPalette(palette());
}

void TCustomAutoButtonControl::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The font or style may have changed since construction, so the size is worked out again on
    // showing.
    AdjustSize();
}

TAutoCheckBox::TAutoCheckBox(QWidget *parent) : TCustomAutoButtonControl(parent)
{
}

void TAutoCheckBox::SetState(TCheckBoxState value)
{
    // The box stays tristate after this: setting another state later does not undo it, and the
    // user's clicks then pass through the grayed state as well.
    if (value == cbGrayed)
        checkBox->setTristate(true);
    checkBox->setCheckState(value == cbGrayed ? Qt::PartiallyChecked : value == cbChecked ? Qt::Checked : Qt::Unchecked);
}

TCheckBoxState TAutoCheckBox::GetState() const
{
    switch (checkBox->checkState()) {
    case Qt::Checked: return cbChecked;
    case Qt::PartiallyChecked: return cbGrayed;
    case Qt::Unchecked: break;
    }
    return cbUnchecked;
}
