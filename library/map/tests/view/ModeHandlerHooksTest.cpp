/*
 * Attaches a recording handler to a view and takes it through showing, drawing, a view change and
 * a new scroll bar setting. The handler and the view's events write to one list, so the final
 * comparison checks both which hooks run and that each handler hook comes before the matching
 * event.
 */
#include "library/map/tests/MapViewFixture.h"
#include "library/map/view/ContainerModeHandler.h"

#include <gtest/gtest.h>

namespace {

// Records the view's calls in order.
class RecordingHandler : public TContainerModeHandler
{
public:
    QStringList Calls;

    // A value the test can recognise as coming from the handler.
    TCursor GetCursor(Qt::KeyboardModifiers, int, int) override { return 100; }
    void BeforePaint(TCustomContainer &) override { Calls << "BeforePaint"; }
    void AfterPaint(TCustomContainer &) override { Calls << "AfterPaint"; }
    void BeforeContentDraw(TCustomContainer &) override { Calls << "BeforeContentDraw"; }
    void AfterContentDraw(TCustomContainer &) override { Calls << "AfterContentDraw"; }
    void ViewChanged(TCustomContainer &) override { Calls << "ViewChanged"; }
    void ContainerHandleCreated(TCustomContainer &) override { Calls << "HandleCreated"; }
};

} // namespace

TEST(ModeHandlerHooks, TheHandlerGoesBeforeTheEvents)
{
    RecordingHandler handler;
    auto view = MakeView(64, 64);
    int modeChanges = 0;
    view->OnModeChange = [&](QObject *) { ++modeChanges; };
    view->SetModeHandler(&handler);
    // Setting the handler counts as one mode change.
    EXPECT_EQ(modeChanges, 1);
    EXPECT_EQ(view->GetModeCursor({}, 0, 0), 100);
    view->OnBeforePaint = [&](QObject *) { handler.Calls << "OnBeforePaint"; };
    view->OnAfterContentDraw = [&](QObject *) { handler.Calls << "OnAfterContentDraw"; };

    view->show();
    view->FinishContent(); // a drawing that starts or completes repaints the view
    view->SetView(FlatPoint(1, 1), 0, 1);
    view->SetScrollBars(ssNone);
    // SetView gives ViewChanged. SetScrollBars gives the second HandleCreated, as the view gets a
    // new window handle.
    EXPECT_EQ(handler.Calls, (QStringList{"HandleCreated", "BeforeContentDraw", "AfterContentDraw",
                                          "OnAfterContentDraw", "BeforePaint", "OnBeforePaint",
                                          "AfterPaint", "ViewChanged", "HandleCreated"}));
    view->SetModeHandler(nullptr);
}
