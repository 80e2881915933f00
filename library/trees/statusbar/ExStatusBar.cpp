/*
 * Paints a status bar and its panels and works out the panel widths. The panel setters store a new
 * value and end in Changed, which asks the bar either for new widths or just for a repaint.
 * UpdatePanelWidths writes the widths back into the panels, PanelRects turns them into rectangles,
 * and paintEvent draws those into a picture that is then copied to the widget. The bar owns the
 * panels and each panel refers back to it, so a panel reference must not be used after
 * ClearPanels.
 */
#include "library/trees/statusbar/ExStatusBar.h"

#include "library/trees/statusbar/StatusPanelWidths.h"
#include "platform/base/Color.h"
#include "platform/ui/drawing/Canvas.h"

#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QSizeGrip>

#include <algorithm>

TExStatusPanel::TExStatusPanel(TExStatusBar &bar) : bar(bar), font(bar.font())
{
}

// Searches by address, so the index follows the panel's present place in the bar; -1 means the bar
// does not hold it.
int TExStatusPanel::Index() const
{
    for (int index = 0; index < bar.PanelCount(); ++index)
        if (&bar.Panel(index) == this)
            return index;
    return -1;
}

void TExStatusPanel::Changed(bool widthsToo)
{
    bar.updateGeometry();
    // UpdatePanelWidths ends with a repaint of its own, so update is needed only on the other
    // branch.
    if (widthsToo)
        bar.UpdatePanelWidths();
    else
        bar.update();
}

void TExStatusPanel::SetText(const QString &value)
{
    if (text == value)
        return;
    text = value;
    // The text influences the layout only when the panel sizes itself to its caption; otherwise a
    // repaint is enough.
    Changed(autoSize);
}

void TExStatusPanel::SetWidth(int value)
{
    if (width == value)
        return;
    width = value;
    // On an auto-sized panel that is not owner-drawn the new width is just the current width fed
    // into the next computation, which may replace it at once.
    Changed(true);
}

void TExStatusPanel::SetAlignment(TAlignment value)
{
    alignment = value;
    Changed(false);
}

void TExStatusPanel::SetBevel(TStatusPanelBevel value)
{
    bevel = value;
    Changed(false);
}

void TExStatusPanel::SetStyle(TExStatusPanelStyle value)
{
    style = value;
    Changed(true);
}

void TExStatusPanel::SetAutoSize(bool value)
{
    autoSize = value;
    if (value)
        floatSize = false;
    Changed(true);
}

void TExStatusPanel::SetFloatSize(bool value)
{
    floatSize = value;
    if (value) {
        autoSize = false;
        // The bar clears the flag on the other panels directly, without their setters, so the
        // widths are recomputed once, by the Changed call below.
        bar.PanelFloatTurnedOn(*this);
    }
    Changed(true);
}

void TExStatusPanel::SetMinAutoWidth(int value)
{
    minAutoWidth = std::max(0, value);
    Changed(autoSize);
}

void TExStatusPanel::SetAutoSizeGranularity(int value)
{
    autoSizeGranularity = std::max(0, value);
    Changed(true);
}

void TExStatusPanel::SetFont(const QFont &value)
{
    font = value;
    parentFont = false;
    Changed(autoSize);
}

void TExStatusPanel::SetParentFont(bool value)
{
    parentFont = value;
    if (value)
        font = bar.font();
    Changed(autoSize);
}

QFont TExStatusPanel::DrawingFont() const
{
    // With parentFont on, the bar's font is read at the time of the call, not taken from the
    // panel's stored copy.
    return parentFont ? bar.font() : font;
}

TExStatusBar::TExStatusBar(QWidget *parent) : QWidget(parent)
{
    // Qt does not erase the background of an opaque widget, so paintEvent has to cover the whole
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    grip = new QSizeGrip(this);
    UpdateGrip();
}

TExStatusBar::~TExStatusBar() = default;

QSize TExStatusBar::sizeHint() const
{
    int line = fontMetrics().height();
    int width = 0;
    for (const auto &panel : panels) {
        line = std::max(line, QFontMetrics(panel->DrawingFont()).height());
        width += std::max(panel->width, 0);
    }
    // The text rectangle starts 1 below the panel, which stands 2 below the top and is
    // framed by a 1-pixel bevel; the bar keeps at least the classic 19 pixels.
    const int height = std::max(line + 6, 19);
    // The extra width equal to the height is the square the size grip occupies.
    return {width + height, height};
}

QSize TExStatusBar::minimumSizeHint() const
{
    return {sizeHint().height(), sizeHint().height()};
}

TExStatusPanel &TExStatusBar::AddPanel()
{
    // Each panel is allocated separately, so references handed out earlier stay valid when the
    // vector grows.
    panels.push_back(std::make_unique<TExStatusPanel>(*this));
    UpdatePanelWidths();
    return *panels.back();
}

void TExStatusBar::ClearPanels()
{
    panels.clear();
    update();
}

void TExStatusBar::PanelFloatTurnedOn(const TExStatusPanel &panel)
{
    for (const auto &other : panels)
        if (other.get() != &panel)
            other->floatSize = false;
}

void TExStatusBar::SetSimplePanel(bool value)
{
    simplePanel = value;
    // Widths are not maintained in simple mode, so leaving it has to bring them up to date;
    // entering it makes this call return early, which is why update follows.
    UpdatePanelWidths();
    update();
}

void TExStatusBar::SetSimpleText(const QString &value)
{
    simpleText = value;
    if (simplePanel)
        update();
}

void TExStatusBar::SetSimpleTextStyle(TTextLabelStyle value)
{
    simpleTextStyle = value;
    if (simplePanel)
        update();
}

void TExStatusBar::SetSizeGrip(bool value)
{
    sizeGrip = value;
    UpdateGrip();
}

void TExStatusBar::SetAlignedToBottom(bool value)
{
    alignedToBottom = value;
    UpdateGrip();
}

int TExStatusBar::MeasureCaption(const TExStatusPanel &panel)
{
    // Measuring happens outside paintEvent, so a one-pixel image supplies the painter that the
    // canvas needs.
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scratch);
    TCanvas canvas(painter);
    canvas.Font = panel.DrawingFont();
    const QRect textRect(0, 0, std::max(panel.width, 1), height());
    // The cast relies on both style enums having the same order, and spsOwnerDraw has no
    // counterpart, so the caller must leave owner-drawn panels out.
    return GetCaptionExtent(panel.text, TTextLabelStyle(panel.style), canvas, textRect, panel.alignment,
                            false, 2, 2)
        .width();
}

void TExStatusBar::UpdatePanelWidths()
{
    if (simplePanel)
        return;
    int sum = 0;
    TExStatusPanel *floatPanel = nullptr;
    for (const auto &panel : panels) {
        if (panel->floatSize) {
            // The float panel has to wait until the loop has summed all the auto-sized widths,
            // wherever it stands in the order.
            floatPanel = panel.get();
            continue;
        }
        if (!panel->autoSize)
            continue;
        // An owner-drawn panel has no caption to measure: it keeps its width, which still counts
        // in the sum.
        if (panel->style != spsOwnerDraw)
            panel->width = AutoSizedPanelWidth(MeasureCaption(*panel), panel->minAutoWidth,
                                               panel->autoSizeGranularity, panel->width);
        sum += panel->width;
    }
    if (floatPanel)
        floatPanel->width = FloatPanelWidth(width(), height(), sum);
    update();
}

std::vector<QRect> TExStatusBar::PanelRects() const
{
    std::vector<QRect> rects;
    int left = 0;
    for (const auto &panel : panels) {
        rects.emplace_back(left, 2, std::max(panel->width, 0), height() - 2);
        left += std::max(panel->width, 0);
    }
    // The last panel ends here whatever its own width is. In a 400 x 19 bar the inclusive right
    // edge is 386, so the panel reaches 6 pixels into the grip's square.
    if (!rects.empty())
        rects.back().setRight(width() - height() + 6 - 1);
    return rects;
}

bool TExStatusBar::GripShown() const
{
    const QWidget *form = window();
    const bool normalWindow = form && !(form->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized));
    return sizeGrip && alignedToBottom && normalWindow;
}

void TExStatusBar::UpdateGrip()
{
    // The grip depends on the state of the top-level window, which changes when the bar is
    // reparented, so the event filter moves from the old window to the new one. The QPointer turns
    // null if the old window has been destroyed.
    if (window() != watchedWindow) {
        if (watchedWindow)
            watchedWindow->removeEventFilter(this);
        watchedWindow = window();
        if (watchedWindow && watchedWindow != this)
            watchedWindow->installEventFilter(this);
    }
    grip->setGeometry(width() - height(), 0, height(), height());
    grip->setVisible(GripShown());
}

void TExStatusBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    UpdateGrip();
    UpdatePanelWidths();
}

void TExStatusBar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ParentChange)
        UpdateGrip();
    if (event->type() == QEvent::FontChange) {
        // The font is assigned directly because SetFont would turn parentFont off and cut the
        // panel loose from later changes of the bar's font.
        for (const auto &panel : panels)
            if (panel->parentFont)
                panel->font = font();
        updateGeometry();
        UpdatePanelWidths();
    }
}

bool TExStatusBar::eventFilter(QObject *watched, QEvent *event)
{
    // Maximizing, minimizing or restoring the window decides whether the grip shows. The event is
    // only observed and goes on to the window.
    if (watched == watchedWindow && event->type() == QEvent::WindowStateChange)
        UpdateGrip();
    return QWidget::eventFilter(watched, event);
}

void TExStatusBar::paintEvent(QPaintEvent *event)
{
    QImage picture(size(), QImage::Format_ARGB32_Premultiplied);
    {
        // The inner block ends this painter before the picture is drawn onto the widget.
        QPainter offscreen(&picture);
        PaintBar(offscreen, event->rect());
    }
    QPainter painter(this);
    painter.drawImage(0, 0, picture);
}

// Painting errors are swallowed: a panel that cannot be drawn must not break the window.
void TExStatusBar::PaintBar(QPainter &painter, const QRect &clip)
{
    try {
        // The new picture has undefined pixels, so the whole of it is filled, not just the clip.
        painter.fillRect(rect(), ColorToQColor(Colors::clBtnFace));
        TCanvas canvas(painter);
        if (simplePanel) {
            QRect panelRect = rect();
            panelRect.setRight(width() - height() + 6 - 1);
            DrawPanelContent(canvas, nullptr, panelRect.adjusted(1, 1, -1, -1));
            // The content stopped short of the grip, but the bevel is drawn across the full width
            // of the bar, so the grip appears inside the frame.
            panelRect.setRight(width() - 1);
            DrawBevel(painter, panelRect, pbLowered);
            return;
        }
        const std::vector<QRect> rects = PanelRects();
        for (std::size_t index = 0; index < rects.size(); ++index) {
            QRect panelRect = rects[index];
            // Skipped panels leave plain background in the picture; it does not reach the screen,
            // since Qt clips the widget's painter to the region being repainted.
            if (!panelRect.intersects(clip))
                continue;
            DrawPanelContent(canvas, panels[index].get(), panelRect.adjusted(1, 1, -1, -1));
            // As in simple mode, only the bevel of the last panel is extended under the grip,
            // after its content has been drawn in the shorter rectangle.
            if (index + 1 == rects.size())
                panelRect.setRight(width() - 1);
            DrawBevel(painter, panelRect, panels[index]->bevel);
        }
    } catch (...) {
    }
}

// The simple panel is drawn when Panel is null.
void TExStatusBar::DrawPanelContent(TCanvas &canvas, TExStatusPanel *panel, const QRect &rect)
{
    CanvasStateSaver saver(canvas);
    canvas.BrushColor = Colors::clBtnFace;
    canvas.BrushStyle = bsSolid;
    canvas.FillRect(rect);
    if (panel && panel->style == spsOwnerDraw) {
        // The background is already filled, so without a handler the panel shows as an empty one.
        if (OnDrawPanel)
            OnDrawPanel(*this, *panel, canvas, rect);
        return;
    }
    QRect textRect(QPoint(rect.left(), rect.top() + 1), QPoint(rect.right() - 2, rect.bottom()));
    canvas.Font = panel ? panel->DrawingFont() : font();
    canvas.FontColor = Colors::clBtnText;
    const QString text = panel ? panel->text : simpleText;
    const TTextLabelStyle style = panel ? TTextLabelStyle(panel->style) : simpleTextStyle;
    const TAlignment alignment = panel ? panel->alignment : taLeftJustify;
    const QSize extent = GetCaptionExtent(text, style, canvas, textRect, alignment, false, 2, 2);
    // Centres the caption vertically: an extent of 12 in a height of 14 moves the top down by 1. A
    // caption as tall as the rectangle or taller keeps the top edge.
    if (extent.height() < textRect.height())
        textRect.setTop(textRect.top() + (textRect.height() - extent.height()) / 2);
    DrawCaption(text, style, canvas, textRect, alignment, true, false, 2, 2, true);
}

void TExStatusBar::DrawBevel(QPainter &painter, const QRect &rect, TStatusPanelBevel bevel) const
{
    if (bevel == pbNone)
        return;
    const QColor light = ColorToQColor(Colors::clBtnHighlight);
    const QColor dark = ColorToQColor(Colors::clBtnShadow);
    const QColor topLeft = bevel == pbRaised ? light : dark;
    const QColor bottomRight = bevel == pbRaised ? dark : light;
    painter.setPen(topLeft);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    // The bottom and right lines come last, so they own the corner pixels they share with the top
    // and left lines.
    painter.setPen(bottomRight);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}
