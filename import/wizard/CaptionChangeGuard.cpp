/*
 * Times presses against the last caption change; before the first change none is ignored.
 */
#include "import/wizard/CaptionChangeGuard.h"

#include <QGuiApplication>
#include <QStyleHints>

bool TCaptionChangeGuard::IgnoresPress() const
{
    return changed.isValid() && changed.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval();
}
