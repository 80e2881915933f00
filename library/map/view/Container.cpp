/*
 * Keeps the state of a map view (scale, origin, grid, composition) and the bitmap its content is
 * drawn into. Setters store a value and, where the picture depends on it, call RefreshEverything;
 * changes of scale or origin also go through DoViewChanged, which informs the event and the mode
 * handler. SetView is the full route for moving the view: it validates the scale, records history,
 * may animate, and reuses the bitmap after a pan along one axis. UpdateLayout keeps the bitmap's
 * size in step with the client area, and the window events at the end lead into these same paths.
 */
#include "library/map/view/Container.h"
#include "library/map/scrolling/ViewScrollBars.h"

#include "library/core/geometry/DeviceRects.h"
#include "library/core/undo/UndoManager.h"
#include "library/geometry/transform/PaintFlatTransformator.h"
#include "library/map/composition/Composition.h"
#include "library/map/redraw/Refresher.h"
#include "library/map/surfaces/ContainerSurfaces.h"
#include "library/map/view/ContainerModeHandler.h"
#include "library/map/view/ContainerTransformators.h"
#include "library/map/view/ViewRules.h"
#include "library/map/view/ZoomAnimation.h"

#include "platform/ui/events/IdleTimer.h"
#include "platform/ui/events/TickClock.h"

#include <QHelpEvent>
#include <QResizeEvent>
#include <QToolTip>
#include <algorithm>
#include <cmath>

// The view's life, its composition link, its state with limits and history, and its layout.

namespace {

constexpr int ActionUpdateInterval = 100;

} // namespace

// The list does not own the views: the constructor adds each one and the destructor takes it out.
std::vector<TCustomContainer *> &ContainerList()
{
    static std::vector<TCustomContainer *> list;
    return list;
}

TCustomContainer::TCustomContainer(QWidget *parent)
    : QWidget(parent), mirror(*this, [this] { Paint(); }),
      surfaceGdiPlus{true, false, true, true, true, false}
{
    // Qt does not clear the background of an opaque widget before painting, so the paint code has
    // to cover the whole area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Modes, the cross-hair and OnCursorPosChange follow every move, not only drags.
    setMouseTracking(true);
    // A small bitmap in the view's colour stands in until UpdateLayout makes one of the proper
    // size; UpdateLayout does nothing to the content while there is no bitmap.
    contentBitmap = std::make_unique<TOffscreenBitmap>(64, 64);
    TCanvas &canvas = contentBitmap->Canvas();
    canvas.BrushColor = color;
    canvas.BrushStyle = bsSolid;
    canvas.FillRect(QRect(0, 0, 64, 64));
    ContainerList().push_back(this);
    layerTransformator = std::make_unique<TContainerLayerTransformator>(this);
    scrollBarWidgets = std::make_unique<TViewScrollBars>(*this);
    // The handlers' action update runs in idle time while the view is shown.
    actionUpdate = std::make_unique<TIdleTimer>(ActionUpdateInterval, [this] { InitiateAction(); });
}

TCustomContainer::~TCustomContainer()
{
    destroying = true;
    // The handler is dropped first, so that notifications set off by leaving the composition no
    // longer reach it.
    modeHandler = nullptr;
    if (composition)
        composition->RemoveContainer(this);
    std::erase(ContainerList(), this);
    // The surfaces go here, while contentBitmap still exists; the members themselves are destroyed
    // only after this body.
    for (auto &surface : surfaces)
        surface.reset();
}

// --- Composition link ---

void TCustomContainer::SetComposition(TComposition *value)
{
    if (value == composition)
        return;
    // The view leaves the old composition before the field changes and joins the new one after, so
    // AddContainer already finds it pointing there. A null value just detaches the view.
    if (composition)
        composition->RemoveContainer(this);
    composition = value;
    RefreshEverything();
    if (composition)
        composition->AddContainer(this);
    CompositionChanged();
}

void TCustomContainer::CompositionFreed(TComposition *freed)
{
    if (freed != composition)
        return;
    // The composition is still used here, so this has to be called before its destruction is
    // complete. A call for some other composition has been ignored above.
    composition->RemoveContainer(this);
    composition = nullptr;
    RefreshEverything();
}

// --- Appearance ---

void TCustomContainer::SetColor(TColor value)
{
    if (value == color)
        return;
    color = value;
    mirror.Invalidate();
}

void TCustomContainer::SetScrollBars(TScrollStyle value)
{
    if (value == scrollBars)
        return;
    scrollBars = value;
    WindowRecreated();
}

void TCustomContainer::SetBorderStyle(TBorderStyle value)
{
    if (value == borderStyle)
        return;
    borderStyle = value;
    WindowRecreated();
}

// The decoration is reapplied in place of recreating the window; what follows a new window
// still happens: the screen surfaces go, the content is refreshed, the handler is told.
void TCustomContainer::WindowRecreated()
{
    FreeSurface(skScreenModel);
    FreeSurface(skScreenDevice);
    scrollBarWidgets->Place(scrollBars);
    UpdateLayout();
    RefreshEverything();
    if (modeHandler)
        modeHandler->ContainerHandleCreated(*this);
}

// --- Grid ---

void TCustomContainer::SetShowGrid(bool value)
{
    if (value == showGrid)
        return;
    showGrid = value;
    RefreshEverything();
}

void TCustomContainer::SetGridSizeX(double value)
{
    // The size is stored even while the grid is hidden and shows once SetShowGrid turns the grid
    // on; a redraw is needed only when it is visible.
    gridSizeX = value;
    if (showGrid)
        RefreshEverything();
}

void TCustomContainer::SetGridSizeY(double value)
{
    gridSizeY = value;
    if (showGrid)
        RefreshEverything();
}

void TCustomContainer::SetGridType(TContainerGridType value)
{
    if (value == gridType)
        return;
    gridType = value;
    if (showGrid)
        RefreshEverything();
}

void TCustomContainer::SetGridColor(TColor value)
{
    gridColor = value;
    if (showGrid)
        RefreshEverything();
}

// --- View state ---

void TCustomContainer::SetViewScale(double value)
{
    const double validated = ValidateScale(value);
    // The comparison is with the validated scale, so a request beyond a limit the view already
    // sits at changes nothing. Unlike SetView, this setter and SetFlatOrigin record no history.
    if (validated == viewScale)
        return;
    viewScale = validated;
    RefreshEverything();
    DoViewChanged();
}

void TCustomContainer::SetFlatOrigin(const TFlatPoint &value)
{
    if (value.X == flatOrigin.X && value.Y == flatOrigin.Y)
        return;
    flatOrigin = value;
    RefreshEverything();
    DoViewChanged();
}

void TCustomContainer::SetAllowScaleXY(bool value)
{
    if (value == allowScaleXY)
        return;
    allowScaleXY = value;
    // A ratio of 1 looks the same whether it is allowed or not, so the switch then needs no
    // redraw.
    if (scaleXY != 1) {
        RefreshEverything();
        DoViewChanged();
    }
}

void TCustomContainer::SetScaleXY(double value)
{
    if (value == scaleXY)
        return;
    scaleXY = value;
    // A ratio set while not allowed is only stored; SetAllowScaleXY brings it into effect later.
    if (allowScaleXY) {
        RefreshEverything();
        DoViewChanged();
    }
}

// Narrows the scale in steps: the general limits, those of the composition, the OnValidateScale
// event, and ClampViewScale last, so that the event's result is clamped too. With composition
// limits of 1 and 20, a scale of 50 leaves the second step as 20.
double TCustomContainer::ValidateScale(double scale)
{
    scale = std::min(std::max(scale, MinScale), MaxScale);
    if (composition)
        scale = std::min(std::max(scale, composition->MinScale), composition->MaxScale);
    DoValidateScale(scale);
    return ClampViewScale(scale);
}

// Moves the view to an origin and scale in one step. Mode 0 switches without animation; other
// modes may animate, and mode 1 sets a flag of its own in the animation call. A scale of
// practically zero, or a view that equals the current one, is ignored.
void TCustomContainer::SetView(const TFlatPoint &origin, std::uint8_t mode, double scale)
{
    if (std::fabs(scale) <= 1e-12)
        return;
    const double validated = ValidateScale(scale);
    if (SameViewValue(validated, viewScale) && SameViewValue(origin.X, flatOrigin.X)
        && SameViewValue(origin.Y, flatOrigin.Y))
        return;
    TFlatRect fullExtent;
    GetFullExtent(fullExtent);
    const bool animate = mode != 0 && RefresherIdle() && !IsFlatRectEmpty(fullExtent);
    const bool zoomIn = validated > viewScale;
    const TRect client{0, 0, ClientWidth(), ClientHeight()};
    TRect source = client;
    TRect target = client;
    TFlatRect oldView;
    // The old view has to be read before flatOrigin and viewScale change, because GetViewFlatRect
    // works from the current values.
    if (!zoomIn)
        GetViewFlatRect(oldView);
    if (animate && MasterContainer)
        DrawMasterFrame(GetContentBitmap()->Canvas());

    // This stores the current scale and origin, so it must run before they are overwritten below.
    RememberView();
    const TFlatPoint oldOrigin = flatOrigin;
    const double oldScale = viewScale;
    flatOrigin = origin;
    viewScale = validated;

    // Zooming in, source becomes the part of the old picture that will fill the window: doubling
    // the scale about the centre of an 800 by 600 client gives 200, 150 to 600, 450. Otherwise
    // target becomes the place of the old picture within the new view, and source stays the whole
    // client area.
    if (zoomIn) {
        TFlatRect newView;
        GetViewFlatRect(newView);
        TPaintFlatTransformator old(client, oldOrigin, oldScale, 1, 0);
        old.FlatRectToDevice(newView, source);
    } else {
        GetTransformator(nullptr)->FlatRectToDevice(oldView, target);
    }
    // The animation is only for show: the new view is already set, so skipping it for a hidden or
    // locked view loses nothing.
    if (animate && isVisible() && updateLock == 0 && ZoomAnimation()) {
        const TOffscreenBitmap &content = *GetContentBitmap();
        ZoomAnimation()(mirror.Canvas(), source, target, content.Image(), client, source, color,
                        mode == 1, [this] { mirror.ShowNow(); });
    }
    DoViewChanged();

    const bool xChanged = origin.X != oldOrigin.X;
    const bool yChanged = origin.Y != oldOrigin.Y;
    // The old pixels can be kept only if the bitmap is complete, the scale is the same and exactly
    // one axis moved. A move along both axes would uncover two stripes, so it is redrawn in full.
    if (contentComplete && validated == oldScale && xChanged != yChanged)
        ReuseContentAfterPan(source, target, yChanged);
    else
        RefreshEverything();
}

// The content bitmap moved by the pan; only the uncovered stripe is drawn again.
void TCustomContainer::ReuseContentAfterPan(const TRect &source, const TRect &target,
                                            bool vertical)
{
    TOffscreenBitmap &bitmap = *GetContentBitmap();
    // The scale is unchanged here, so source is the client area and the offset of target is the
    // pan in pixels. With a width of 800 and a dx of -50, the picture moves 50 to the left and the
    // stripe from 750 to 800 is redrawn.
    const int dx = vertical ? 0 : target.Left - source.Left;
    const int dy = vertical ? target.Top - source.Top : 0;
    const int w = bitmap.Width();
    const int h = bitmap.Height();
    bitmap.Draw(dx, dy, bitmap);
    TRect stripe;
    if (vertical)
        stripe = dy > 0 ? TRect{0, 0, w, dy} : TRect{0, h + dy, w, h};
    else
        stripe = dx > 0 ? TRect{0, 0, dx, h} : TRect{w + dx, 0, w, h};
    InvalidateContentRect(stripe, true, true);
}

void TCustomContainer::RememberView()
{
    // PreviousView sets this flag, so that going back does not store the view being left and turn
    // the next step back into a step forward.
    if (restoringView)
        return;
    if (!viewHistory.empty() && viewHistory.back().Scale == viewScale
        && viewHistory.back().Origin.X == flatOrigin.X && viewHistory.back().Origin.Y == flatOrigin.Y)
        return;
    const std::uint32_t now = GetTickCount();
    // Of a quick run of changes, such as repeated zoom steps, the view before the run is kept and
    // those within the interval are passed over.
    if (!viewHistory.empty() && now - lastViewTick < ViewHistoryInterval)
        return;
    viewHistory.push_back({viewScale, flatOrigin});
    lastViewTick = now;
    // The oldest view is dropped at the front, while PreviousView takes the newest from the back.
    if (int(viewHistory.size()) > ViewHistoryLimit)
        viewHistory.pop_front();
}

void TCustomContainer::PreviousView()
{
    if (viewHistory.empty())
        return;
    const TContainerView view = viewHistory.back();
    // The entry is removed before it is applied, so each call goes one view further back, even if
    // SetView throws. Exceptions end here, which means restoringView is reset in either case.
    viewHistory.pop_back();
    restoringView = true;
    try {
        SetView(view.Origin, 2, view.Scale);
    } catch (...) {
    }
    restoringView = false;
}

QRect TCustomContainer::ClientRect() const
{
    return scrollBarWidgets->ClientRect();
}

bool TCustomContainer::GetViewFlatRect(TFlatRect &rect)
{
    return GetTransformator(nullptr)->DeviceRectToFlat({0, 0, ClientWidth(), ClientHeight()}, rect);
}

bool TCustomContainer::GetViewCenter(TFlatPoint &center)
{
    TFlatRect rect;
    const bool swapped = GetViewFlatRect(rect);
    center = {(rect.Left + rect.Right) / 2, (rect.Bottom + rect.Top) / 2};
    return swapped;
}

bool TCustomContainer::GetContentFlatRect(TFlatRect &rect)
{
    // This covers the whole content bitmap, whose size comes from ContentBitmapSize and need not
    // equal the client area that GetViewFlatRect covers.
    return GetTransformator(nullptr)->DeviceRectToFlat(GetContentBitmap()->BoundsRect(), rect);
}

void TCustomContainer::GetFullExtent(TFlatRect &extent)
{
    // Without a composition the extent starts empty, and OnGetFullExtent may then replace it. An
    // extent still empty makes SetView skip its animation.
    extent = composition ? composition->GetFullExtent() : EmptyFlatRect();
    if (OnGetFullExtent)
        OnGetFullExtent(this, extent);
}

// --- Layout ---

void TCustomContainer::BeginLayout()
{
    ++layoutLock;
}

void TCustomContainer::EndLayout()
{
    // Calls nest: after two BeginLayout calls the first EndLayout only lowers the count to 1 and
    // the second updates the layout. One without a matching BeginLayout is ignored, so the count
    // cannot drop below zero.
    if (layoutLock == 0 || --layoutLock > 0)
        return;
    try {
        UpdateLayout();
    } catch (...) {
    }
}

void TCustomContainer::UpdateLayout()
{
    // The scroll bars are updated even while the layout is locked; the lock holds back only the
    // bitmap.
    UpdateScrollBars();
    if (layoutLock > 0 || !contentBitmap || !CanPaintContent())
        return;
    const TSize wanted = ContentBitmapSize(ClientWidth(), ClientHeight());
    const int oldWidth = contentBitmap->Width();
    const int oldHeight = contentBitmap->Height();
    if (oldWidth == wanted.cx && oldHeight == wanted.cy)
        return;
    // A new bitmap in the view's colour with the old picture over it; when it cannot be
    // made (no memory for it, a failing background) the old bitmap is resized instead.
    auto fresh = std::make_unique<TOffscreenBitmap>(wanted.cx, wanted.cy);
    try {
        if (fresh->Image().isNull()) {
            fresh.reset();
        } else {
            TCanvas &canvas = fresh->Canvas();
            canvas.BrushColor = color;
            canvas.BrushStyle = bsSolid;
            canvas.FillRect(QRect(0, 0, wanted.cx, wanted.cy));
            // The background is painted over the new size first, so that the area the old picture
            // does not reach is already filled while the content is redrawn.
            TPaintFlatTransformator background(fresh->BoundsRect(), flatOrigin, viewScale, 1, 0);
            FillBackground(canvas, background);
            fresh->Draw(0, 0, *contentBitmap);
        }
    } catch (...) {
        fresh.reset();
    }
    if (!fresh)
        contentBitmap->SetSize(wanted.cx, wanted.cy);
    if (fresh) {
        // The content surfaces are freed before the bitmap is replaced, so none from the old
        // bitmap is used with the new one.
        FreeSurface(skContentModel);
        FreeSurface(skContentDevice);
        contentBitmap = std::move(fresh);
    }
    improvedValid = false;
    mirror.Invalidate();
    // Only growth uncovers new area: going from 800 by 600 to 700 by 600 needs no redraw here, but
    // 700 by 700 does because the height grew.
    if (wanted.cx > oldWidth || wanted.cy > oldHeight)
        InvalidateContentRect(contentBitmap->BoundsRect(), !contentComplete, true);
}

void TCustomContainer::Loaded()
{
    // An empty bitmap differs from the wanted size, which makes UpdateLayout build a new one
    // instead of returning early.
    contentBitmap->SetSize(0, 0);
    UpdateLayout();
    RefreshEverything();
}

void TCustomContainer::PrintView(const QString &title)
{
    if (!composition)
        return;
    TFlatRect visible;
    GetViewFlatRect(visible);
    composition->PrintExtent(title, visible, GetViewUnit());
}

// --- Undo, handlers, cursor ---

void TCustomContainer::BeginUndo(const QString &name)
{
    UndoStart(GetUndoManager(), name);
}

void TCustomContainer::EndUndo()
{
    UndoFinish(GetUndoManager());
}

TCursor TCustomContainer::GetModeCursor(Qt::KeyboardModifiers shift, int x, int y)
{
    return modeHandler ? modeHandler->GetCursor(shift, x, y) : crArrow;
}

void TCustomContainer::SetCursorKind(TCursor cursor)
{
    setCursor(ScreenCursor(cursor));
}

// The layer is ignored and the one transformator of the view is returned, which is why callers
// here pass nullptr.
TContainerLayerTransformator *TCustomContainer::GetTransformator(TCompositionLayer *)
{
    return layerTransformator.get();
}

TOffscreenBitmap *TCustomContainer::GetContentBitmap()
{
    return contentBitmap.get();
}

// --- The overridable notifications ---

void TCustomContainer::DoViewChanged()
{
    // The handler comes last, after the edit state and OnScaleChange. That event also fires when
    // only the origin moved, since this path is shared by both.
    UpdateEditState();
    DoScaleChange();
    if (modeHandler)
        modeHandler->ViewChanged(*this);
}

// As in the three methods that follow, the mode handler runs before the event, so an event
// subscriber sees what the handler has done.
void TCustomContainer::DoAfterContentDraw()
{
    if (modeHandler)
        modeHandler->AfterContentDraw(*this);
    if (OnAfterContentDraw)
        OnAfterContentDraw(this);
}

void TCustomContainer::DoBeforeContentDraw()
{
    if (modeHandler)
        modeHandler->BeforeContentDraw(*this);
    if (OnBeforeContentDraw)
        OnBeforeContentDraw(this);
}

void TCustomContainer::DoBeforePaint()
{
    if (modeHandler)
        modeHandler->BeforePaint(*this);
    if (OnBeforePaint)
        OnBeforePaint(this);
}

void TCustomContainer::DoAfterPaint()
{
    if (modeHandler)
        modeHandler->AfterPaint(*this);
    if (OnAfterPaint)
        OnAfterPaint(this);
}

void TCustomContainer::DoModeChange()
{
    if (OnModeChange)
        OnModeChange(this);
}

void TCustomContainer::DoScaleChange()
{
    if (OnScaleChange)
        OnScaleChange(this);
}

// The event receives the scale by reference and may change it; ValidateScale clamps the result
// afterwards.
void TCustomContainer::DoValidateScale(double &scale)
{
    if (OnValidateScale)
        OnValidateScale(this, scale);
}

void TCustomContainer::DoStatusMessage(const QString &text)
{
    if (OnStatusMessage)
        OnStatusMessage(this, text);
}

void TCustomContainer::DoGetQuickInfo(const TFlatPoint &flatPos, QString &quickInfo)
{
    if (OnGetQuickInfo)
        OnGetQuickInfo(this, flatPos, quickInfo);
}

QString TCustomContainer::GetQuickInfo(const TFlatPoint &flatPos)
{
    // The text stays empty when OnGetQuickInfo is not set, and ShowQuickInfo then hides the
    // tool-tip.
    QString text;
    DoGetQuickInfo(flatPos, text);
    return text;
}

// The tool-tip of the view is the quick information at the mouse.
void TCustomContainer::ShowQuickInfo(QHelpEvent &help)
{
    const QString text = GetQuickInfo(GetTransformator(nullptr)->DeviceToFlat(TPoint{help.x(), help.y()}));
    if (text.isEmpty()) {
        QToolTip::hideText();
        help.ignore();
        return;
    }
    QToolTip::showText(help.globalPos(), text, this);
}

// --- Window events ---

void TCustomContainer::paintEvent(QPaintEvent *event)
{
    mirror.PaintEvent(event);
}

void TCustomContainer::resizeEvent(QResizeEvent *)
{
    // The bars are placed first because the client area is what they leave free, and UpdateLayout
    // sizes the bitmap from it.
    scrollBarWidgets->Place(scrollBars);
    UpdateLayout();
    mirror.Invalidate();
}

void TCustomContainer::showEvent(QShowEvent *)
{
    actionUpdate->SetEnabled(true);
    WakeRefresher();
    if (!handleCreated) {
        // The first show stands for the creation of the window.
        handleCreated = true;
        WindowRecreated();
        // WindowRecreated has already refreshed everything, so the refresh for later shows is
        // skipped.
        return;
    }
    RefreshEverything();
}

void TCustomContainer::hideEvent(QHideEvent *)
{
    // Stops the handler's idle updates until showEvent turns them on again.
    actionUpdate->SetEnabled(false);
    RefreshEverything();
}

bool TCustomContainer::event(QEvent *event)
{
    // The handler sees each event before Qt does. One it marks as handled never reaches
    // QWidget::event, so the matching override, such as paintEvent or resizeEvent, does not run
    // either.
    if (modeHandler) {
        TMessage message = MessageOfEvent(*event);
        bool handled = false;
        modeHandler->WndProc(message, handled);
        if (handled) {
            event->accept();
            return true;
        }
    }
    if (event->type() == QEvent::ToolTip) {
        ShowQuickInfo(static_cast<QHelpEvent &>(*event));
        return true;
    }
    return QWidget::event(event);
}

void TCustomContainer::changeEvent(QEvent *event)
{
    // The scroll bars are brought up to date with the new enabled state, and the base class still
    // gets the event.
    if (event->type() == QEvent::EnabledChange)
        UpdateScrollBars();
    QWidget::changeEvent(event);
}
