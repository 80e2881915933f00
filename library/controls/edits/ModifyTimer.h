#pragma once

#include <QPointer>
#include <QTimer>

class TCustomComplexEdit;

// The one timer of the process that delivers a complex edit's delayed change notification once
// the user has paused typing. At most one notification is pending in the whole process.
class TModifyTimer : public QTimer
{
    Q_OBJECT
public:
    explicit TModifyTimer(TCustomComplexEdit *edit);

    QPointer<TCustomComplexEdit> Edit;

    // Fires the notification: the timer goes, and an enabled, writable edit is notified.
    void Modify();
};

// Delivers any pending notification at once, then starts the pause of this edit when it has a
// ModifyTimeout.
void StartModifyTimer(TCustomComplexEdit *edit);
// Delivers the pending notification of this edit (of any edit for nullptr) at once.
void StopModifyTimer(TCustomComplexEdit *edit);
// Discards the pending notification of this edit without delivering it.
void DropModifyTimer(TCustomComplexEdit *edit);
