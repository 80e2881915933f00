/*
 * Moves the current position through the view, fetching rows as far as the move needs, and sends a
 * data event so that controls can follow. An empty view has position -1 with both bof and eof set
 * by First and Last.
 */
#include "platform/data/dataset/DataSetInternals.h"

void TDataSet::ScrollTo(int index, TDataEvent event)
{
    const int distance = index - current;
    current = index;
    DataEvent(event, distance);
    Notify(AfterScroll);
}

void TDataSet::First()
{
    CheckActive();
    CheckBrowseMode();
    Notify(BeforeScroll);
    EnsureViewIndex(0);
    current = view.empty() ? -1 : 0;
    bof = true;
    eof = view.empty();
    DataEvent(deDataSetChange);
    Notify(AfterScroll);
}

void TDataSet::Next()
{
    MoveBy(1);
}

void TDataSet::Prior()
{
    MoveBy(-1);
}

void TDataSet::Last()
{
    CheckActive();
    CheckBrowseMode();
    Notify(BeforeScroll);
    FetchAll();
    current = int(view.size()) - 1;
    eof = true;
    bof = view.empty();
    DataEvent(deDataSetChange);
    Notify(AfterScroll);
}

int TDataSet::MoveBy(int distance)
{
    CheckBrowseMode();
    if (distance == 0)
        return 0;
    if ((distance > 0 && eof) || (distance < 0 && bof))
        return 0;
    Notify(BeforeScroll);
    int target = current + distance;
    if (distance > 0) {
        bof = false;
        // With 10 rows in all and current at 8, MoveBy(5) aims at 13, is cut to 9, sets eof and
        // returns 1.
        if (!EnsureViewIndex(target)) {
            target = int(view.size()) - 1;
            eof = true;
        }
    } else {
        eof = false;
        if (target < 0) {
            target = view.empty() ? -1 : 0;
            bof = true;
        }
    }
    const int moved = target - current;
    // Next on the last row only sets eof: no data event goes out, but AfterScroll is still raised.
    if (moved != 0) {
        current = target;
        DataEvent(deDataSetScroll, moved);
    }
    Notify(AfterScroll);
    return moved;
}
