#pragma once

#include <QObject>

// Tells idle-time users (the idle timers) that the user-interface thread has nothing to do.
// IdleWait sends it before it waits. Loops that Qt runs itself (a modal dialog's, a menu's)
// never reach IdleWait, so their dispatcher's "about to block" is passed on as well.
class TIdleNotice : public QObject
{
    Q_OBJECT
public:
    explicit TIdleNotice(QObject *parent);

signals:
    void WentIdle();
};

// The thread's notice, made on first use.
TIdleNotice &IdleNotice();
