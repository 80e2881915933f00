/*
 * Switches tool tips for the whole application through the presence of one event filter: hints are
 * off exactly while a HintBlocker exists, so no separate flag can disagree with it. The shortcut
 * setting is a plain flag.
 */
#include "platform/ui/Hints.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QToolTip>

namespace {

// Swallows the requests for hints while hints are off.
class HintBlocker : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return event->type() == QEvent::ToolTip;
    }
};

// The blocker belongs to the application object and goes with it.
QPointer<HintBlocker> &Blocker()
{
    static QPointer<HintBlocker> blocker;
    return blocker;
}

} // namespace

bool ApplicationShowHint()
{
    return Blocker().isNull();
}

void SetApplicationShowHint(bool value)
{
    QPointer<HintBlocker> &blocker = Blocker();
    // Nothing to do when the state is already the one asked for; without an application object
    // there is nothing to filter.
    if (value == blocker.isNull() || !QCoreApplication::instance())
        return;
    if (value) {
        // Deleting the blocker also removes it as a filter and clears the QPointer, so hints count
        // as on again.
        delete blocker.data();
    } else {
        blocker = new HintBlocker;
        blocker->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(blocker);
        // The filter stops new requests only; a hint already on the screen has to be taken down.
        CancelHint();
    }
}

void CancelHint()
{
    QToolTip::hideText();
}

namespace {
bool hintShortCuts = true;
} // namespace

bool ApplicationHintShortCuts()
{
    return hintShortCuts;
}

void SetApplicationHintShortCuts(bool value)
{
    hintShortCuts = value;
}
