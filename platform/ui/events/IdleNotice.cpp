#include "platform/ui/events/IdleNotice.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QPointer>

TIdleNotice::TIdleNotice(QObject *parent) : QObject(parent)
{
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &TIdleNotice::WentIdle);
}

TIdleNotice &IdleNotice()
{
    // Owned by the application object, so that it goes with the dispatcher it listens to.
    static QPointer<TIdleNotice> notice;
    if (!notice)
        notice = new TIdleNotice(QCoreApplication::instance());
    return *notice;
}
