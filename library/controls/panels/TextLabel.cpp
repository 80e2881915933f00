/*
 * Shows a marked-up caption and keeps three things in step with it: the label's size or hint, the
 * window shortcut for its accelerator, and the painting. Setters that affect the measured size go
 * through Adjust, which postpones itself while measuring is impossible, and paintEvent makes up
 * for it. The shortcut and a mouse click both end in FocusTheControl, which relies on its callers
 * having asked CanFocusControl first.
 */
#include "library/controls/panels/TextLabel.h"

#include "library/controls/drawing/MarkupEscapes.h"
#include "platform/ui/drawing/Canvas.h"
#include "platform/ui/forms/FormLoading.h"

#include <QEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <climits>

QChar AcceleratorOf(const QString &text)
{
    // Stopping one short of the end means a trailing "&" is ignored and text[i + 1] is always
    // valid. In "A&&B&C" the pair at 1 and 2 is skipped, and the "&" at 4 gives "C".
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] != u'&')
            return text[i + 1];
        ++i;
    }
    return {};
}

TTextLabel::TTextLabel(QWidget *parent) : QWidget(parent)
{
    resize(65, 17);
    Adjust();
}

void TTextLabel::SetCaption(const QString &value)
{
    if (caption == value)
        return;
    caption = value;
    update();
    Adjust();
    UpdateShortcut();
}

void TTextLabel::SetAlignment(TAlignment value)
{
    if (alignment == value)
        return;
    alignment = value;
    update();
}

void TTextLabel::SetAutoSize(bool value)
{
    if (autoSize == value)
        return;
    autoSize = value;
    Adjust();
}

void TTextLabel::SetAutoHint(bool value)
{
    if (autoHint == value)
        return;
    autoHint = value;
    Adjust();
}

void TTextLabel::SetStyle(TTextLabelStyle value)
{
    if (captionStyle == value)
        return;
    captionStyle = value;
    Adjust();
    update();
}

void TTextLabel::SetShowAccelChar(bool value)
{
    if (showAccelChar == value)
        return;
    showAccelChar = value;
    Adjust();
    update();
    UpdateShortcut();
}

void TTextLabel::SetTopIndexOffset(int value)
{
    if (topIndexOffset == value)
        return;
    topIndexOffset = value;
    Adjust();
    update();
}

void TTextLabel::SetBottomIndexOffset(int value)
{
    if (bottomIndexOffset == value)
        return;
    bottomIndexOffset = value;
    Adjust();
    update();
}

void TTextLabel::SetTransparent(bool value)
{
    if (transparent == value)
        return;
    transparent = value;
    update();
}

void TTextLabel::SetColor(TColor value)
{
    color = value;
    update();
}

// Measures the caption, then either resizes the label or decides whether the hint is needed. With
// AutoHint off the tool tip is left alone, so one set by other code survives.
void TTextLabel::Adjust()
{
    // The resize below can come back here through resizeEvent.
    if (adjusting)
        return;
    if (!parentWidget() || IsLoadingInForm(this)) {
        adjustPending = true;
        return;
    }
    adjusting = true;
    try {
        // Measuring needs a canvas outside of painting, so a one-pixel image serves as its device.
        QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&scratch);
        TCanvas canvas(painter);
        canvas.Font = font();
        // The width is practically unlimited, so the result is the full caption's size and not
        // that of a text shortened to the label.
        const QSize size = GetCaptionExtent(caption, captionStyle, canvas, QRect(0, 0, INT_MAX / 2, height()),
                                            alignment, showAccelChar, topIndexOffset, bottomIndexOffset);
        if (autoSize) {
            resize(size);
            if (autoHint)
                setToolTip(QString());
        } else if (autoHint) {
            // A label of 65 by 17 with a caption measuring 80 by 17 is too narrow, so the caption
            // becomes its hint.
            const bool fits = width() >= size.width() && height() >= size.height();
            setToolTip(fits ? QString() : IsFormattedStyle(captionStyle) ? MarkupToPlainText(caption, true) : caption);
        }
    } catch (...) {
        // A label that cannot measure keeps its size and hint.
    }
    // Reached after a failure too; otherwise the label would never adjust again.
    adjusting = false;
}

void TTextLabel::UpdateShortcut()
{
    // The shortcut belongs to the window and may have been destroyed with it; the QPointer is then
    // null and the delete does nothing.
    delete shortcut;
    shortcut = nullptr;
    const QChar key = showAccelChar ? AcceleratorOf(MarkupToPlainText(caption, true)) : QChar();
    if (key.isNull())
        return;
    shortcut = new QShortcut(QKeySequence::mnemonic(QStringLiteral("&") + key), window());
    // Naming the label as context ends the connection when the label is destroyed.
    connect(shortcut, &QShortcut::activated, this, [this, key] { DialogChar(key); });
}

bool TTextLabel::CanFocusControl() const
{
    // The QPointer turns null when the control is destroyed, so a dead control counts as not
    // focusable.
    return focusControl && focusControl->isEnabled() && focusControl->focusPolicy() != Qt::NoFocus;
}

void TTextLabel::FocusTheControl()
{
    focusControl->setFocus(Qt::ShortcutFocusReason);
}

bool TTextLabel::DialogChar(QChar key)
{
    if (!focusControl || !isEnabled() || !showAccelChar)
        return false;
    const QChar accelerator = AcceleratorOf(MarkupToPlainText(caption, true));
    // Case is ignored, so "f" matches "&File". A key that matches is still reported as not handled
    // when the control cannot take the focus.
    if (accelerator.isNull() || accelerator.toUpper() != key.toUpper() || !CanFocusControl())
        return false;
    FocusTheControl();
    return true;
}

void TTextLabel::paintEvent(QPaintEvent *)
{
    if (adjustPending) {
        // Cleared before the call, because Adjust sets it again if it still cannot measure. The
        // drawing below reads rect() afterwards and so uses the new size.
        adjustPending = false;
        Adjust();
    }
    QPainter painter(this);
    TCanvas canvas(painter);
    canvas.BrushColor = color;
    canvas.Font = font();
    canvas.FontColor = Colors::clWindowText;
    DrawCaption(caption, captionStyle, canvas, rect(), alignment, isEnabled(), showAccelChar, topIndexOffset,
                bottomIndexOffset, transparent);
}

void TTextLabel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Adjust();
}

void TTextLabel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        update();
        Adjust();
    } else if (event->type() == QEvent::EnabledChange) {
        update();
    } else if (event->type() == QEvent::ParentChange) {
        // A new parent can make a postponed measurement possible, and can bring a different window
        // for the shortcut to live in.
        Adjust();
        UpdateShortcut();
    }
}

void TTextLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing the button outside the label cancels the click.
    QWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    if (OnClick)
        OnClick(this);
    // Checked after the handler has run, so a control that it disabled or destroyed is not
    // focused.
    if (isEnabled() && CanFocusControl())
        FocusTheControl();
}

void TTextLabel::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TTextLabel::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (OnMouseLeave)
        OnMouseLeave(this);
}
