#pragma once

#include "platform/base/DateTime.h"

#include <QDialog>

class QPushButton;
class TTextLabel;
class QLabel;

// The question whether to abort the operation that reports progress: its text, how far it is,
// how long it has run and how long it may still take.
class TProgressAbortForm : public QDialog
{
    Q_OBJECT
public:
    explicit TProgressAbortForm(QWidget *owner);

    TTextLabel *LabelProgressText;
    QLabel *LabelCompleteValue;
    QLabel *LabelTimeValue;
    QLabel *LabelTimeRestValue;
    QPushButton *ButtonYes;
    QPushButton *ButtonAll;
    QPushButton *ButtonNo;
};

// Modal results of the dialog.
constexpr int mrAbortCurrent = 6;
constexpr int mrContinue = 7;
constexpr int mrAbortAll = 8;

// Shows the dialog modally and gives its result: 6 abort this operation, 8 abort all (offered
// only with showAbortAll), 7 (or closing it) go on.
int ShowProgressAbortDialog(const QString &text, bool showAbortAll, TDateTime startTime,
                            double percent);
// The default abort hook: asks, and raises EProgressAbortCur or EProgressAbortAll.
void ProgressAbortHandler();
// Installs ProgressAbortHandler as the progress service's abort hook (at start-up).
void InstallProgressAbortHandler();
