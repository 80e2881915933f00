/*
 * Controls tool tips for the whole application through two Qt mechanisms. Hints are switched off
 * by an event filter on the application object, whose mere existence is the off state, so there is
 * no separate flag. The delays live in variables that a proxy style reads at each request, so a
 * changed delay needs no new installation of the style.
 */
#include "platform/ui/forms/Hints.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProxyStyle>
#include <QStyle>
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
        // Returning true stops the event before it reaches the widget.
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
    // A null blocker means hints are on, so equal values mean nothing changes. Without an
    // application object there is nothing to filter, and the call has no effect.
    if (value == blocker.isNull() || !QCoreApplication::instance())
        return;
    if (value) {
        // Deleting the object also removes the filter and clears the QPointer, which turns hints
        // on.
        delete blocker.data();
    } else {
        blocker = new HintBlocker;
        blocker->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(blocker);
        // The filter stops only new requests; a hint already on screen must be hidden here.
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

namespace {
int hintPause = 500;
int hintHidePause = 2500;
int hintShortPause = 50;

// Answers the tool-tip delays from the hint timing and everything else from the style below.
class HintTimingStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return hintPause;
        if (hint == SH_ToolTip_FallAsleepDelay)
            return hintShortPause;
        // Passing the rest on keeps the look and behaviour of the base style.
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
} // namespace

int ApplicationHintPause() { return hintPause; }
void SetApplicationHintPause(int milliseconds) { hintPause = milliseconds; }
int ApplicationHintHidePause() { return hintHidePause; }
void SetApplicationHintHidePause(int milliseconds) { hintHidePause = milliseconds; }
int ApplicationHintShortPause() { return hintShortPause; }
void SetApplicationHintShortPause(int milliseconds) { hintShortPause = milliseconds; }

void InstallHintTimingStyle()
{
    // Needs a QApplication, as a plain core application has no style, and a second call doesn't
    // wrap the style again.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())
        || dynamic_cast<HintTimingStyle *>(QApplication::style()))
        return;
    // The base is created anew from the style's name, because setStyle deletes the application's
    // old style object.
    QApplication::setStyle(new HintTimingStyle(QApplication::style()->name()));
}
