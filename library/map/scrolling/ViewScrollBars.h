#pragma once

#include "library/map/scrolling/ScrollRules.h"
#include "library/map/view/ContainerTypes.h"

#include <QPointer>
#include <QScrollBar>

class TCustomContainer;

// The map view's own two scroll bars: child QScrollBars along the right and bottom edges
// ("HorizontalScrollBar", "VerticalScrollBar") that show the thumbs the view stores and send
// their actions back to the view as scroll-bar codes. Dragging the thumb previews (thumb
// tracking) and applies the position on release.
class TViewScrollBars
{
public:
    explicit TViewScrollBars(TCustomContainer &view);
    // The bars go with their handlers.
    ~TViewScrollBars();
    TViewScrollBars(const TViewScrollBars &) = delete;
    TViewScrollBars &operator=(const TViewScrollBars &) = delete;

    // Shows the bars that style asks for along the edges of the view.
    void Place(TScrollStyle style);
    // The view's rectangle less the bars that are shown.
    QRect ClientRect() const;
    // The bar whose area holds the client point, if any.
    QScrollBar *BarAt(const QPoint &at) const;
    // One bar's thumb; a bar where nothing can scroll (or of a disabled view) is disabled.
    void Show(bool vertical, const TScrollThumb &thumb);

private:
    QScrollBar *Bar(bool vertical) const { return vertical ? verticalBar : horizontalBar; }
    void Connect(bool vertical);
    void ActionTriggered(bool vertical, int action);
    void SliderReleased(bool vertical);

    TCustomContainer &view;
    QPointer<QScrollBar> horizontalBar, verticalBar;
};
