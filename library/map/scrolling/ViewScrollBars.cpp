// The view's own scroll bars wired to its stored thumbs and scroll-bar codes.
#include "library/map/scrolling/ViewScrollBars.h"
#include "library/map/view/Container.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>

TViewScrollBars::TViewScrollBars(TCustomContainer &view) : view(view)
{
    horizontalBar = new QScrollBar(Qt::Horizontal, &view);
    horizontalBar->setObjectName(QStringLiteral("HorizontalScrollBar"));
    verticalBar = new QScrollBar(Qt::Vertical, &view);
    verticalBar->setObjectName(QStringLiteral("VerticalScrollBar"));
    for (bool vertical : {false, true}) {
        QScrollBar *bar = Bar(vertical);
        // Until the first Show, the bars match a thumb that fills them: no range, a full page and
        // disabled.
        bar->setRange(0, 0);
        bar->setPageStep(ScrollRange);
        bar->setEnabled(false);
        bar->hide();
        Connect(vertical);
    }
}

TViewScrollBars::~TViewScrollBars()
{
    // Deleting a child widget also takes it off its parent's list, so the view will not delete it
    // again.
    delete horizontalBar;
    delete verticalBar;
}

void TViewScrollBars::Connect(bool vertical)
{
    QScrollBar *bar = Bar(vertical);
    // The handlers capture this, but the bar is their context object, so the connections end when
    // the destructor deletes the bars.
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar,
                     [this, vertical](int action) { ActionTriggered(vertical, action); });
    QObject::connect(bar, &QAbstractSlider::sliderReleased, bar,
                     [this, vertical] { SliderReleased(vertical); });
}

// Works from the view's present size, so it has to run again whenever that size or the style
// changes.
void TViewScrollBars::Place(TScrollStyle style)
{
    const bool showHorizontal = style == ssHorizontal || style == ssBoth;
    const bool showVertical = style == ssVertical || style == ssBoth;
    const int extent = view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view);
    const int w = view.width(), h = view.height();
    // When both bars show, each stops short of the corner: in a view 400 wide with bars 16 thick,
    // the horizontal one is 384 long.
    horizontalBar->setGeometry(0, h - extent, w - (showVertical ? extent : 0), extent);
    verticalBar->setGeometry(w - extent, 0, extent, h - (showHorizontal ? extent : 0));
    horizontalBar->setVisible(showHorizontal);
    verticalBar->setVisible(showVertical);
}

QRect TViewScrollBars::ClientRect() const
{
    QRect client = view.rect();
    // isHidden reflects the bar's own setting, so the result is also right while the view itself
    // is not on screen yet.
    if (!verticalBar->isHidden())
        client.setRight(verticalBar->geometry().left() - 1);
    if (!horizontalBar->isHidden())
        client.setBottom(horizontalBar->geometry().top() - 1);
    return client;
}

QScrollBar *TViewScrollBars::BarAt(const QPoint &at) const
{
    for (QScrollBar *bar : {horizontalBar.data(), verticalBar.data()})
        if (!bar->isHidden() && bar->geometry().contains(at))
            return bar;
    return nullptr;
}

void TViewScrollBars::Show(bool vertical, const TScrollThumb &thumb)
{
    QScrollBar *bar = Bar(vertical);
    if (bar->isSliderDown())
        return; // the user's drag owns the thumb until release
    // Setting the bar from stored values must not send out signals as if the user had moved it.
    const QSignalBlocker blocker(bar);
    const bool scrollable = thumb.Page > 0 && thumb.Page < ScrollRange;
    bar->setEnabled(scrollable);
    // Qt's range leaves the page out: the thumb's position runs 0..16000 - page.
    bar->setRange(0, scrollable ? ScrollRange - thumb.Page : 0);
    bar->setPageStep(thumb.Page);
    // A page below 5 would otherwise give a step of 0.
    bar->setSingleStep(std::max(1, thumb.Page / 5));
    // Comes after setRange, because Qt limits the value to the range in force at that moment.
    bar->setValue(thumb.Position);
}

void TViewScrollBars::ActionTriggered(bool vertical, int action)
{
    const int code = ScrollActionCode(action);
    if (code < 0)
        return;
    QScrollBar *bar = Bar(vertical);
    if (code == scThumbTrack) {
        // While the user drags, only the slider position is passed on; the view moves on release,
        // in SliderReleased.
        view.ScrollBarAction(vertical, code, bar->sliderPosition());
        return;
    }
    view.ScrollBarAction(vertical, code, 0);
    // The view has moved (or not) by the code's own rule: the thumb follows the stored state,
    // not Qt's step.
    bar->setSliderPosition(view.ScrollPos(vertical));
}

void TViewScrollBars::SliderReleased(bool vertical)
{
    QScrollBar *bar = Bar(vertical);
    view.ScrollBarAction(vertical, scThumbPosition, bar->sliderPosition());
    // Qt has already cleared the slider's down state when it sends this signal, so Show does not
    // return early. If the view did not move, the thumb jumps back to its stored position.
    Show(vertical, {view.ScrollPos(vertical), view.ScrollPage(vertical)});
}
