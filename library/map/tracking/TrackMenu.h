#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QMenu;
class QWidget;

// One entry of the point-input menu; a separator has an empty caption.
struct TTrackMenuEntry
{
    const char *Caption;
    int ImageIndex;
    const char *ShortCut;
    int Command;
};
// The entries in menu order: cancel, finish, delete the last point and the coordinate input.
const std::vector<TTrackMenuEntry> &TrackMenuEntries();

// The menu of point input with the shared images; a click hands its command to choose.
// "Удалить последнюю точку" is enabled only with more than one point.
std::unique_ptr<QMenu> BuildTrackMenu(QWidget *parent, int pointCount,
                                      const std::function<void(int command)> &choose);
