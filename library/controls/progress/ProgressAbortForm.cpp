/*
 * Asks the user whether a running operation should stop and turns the answer into control flow.
 * The installed hook reads the state of the progress service, shows the dialog modally and either
 * returns, which lets the operation go on, or throws one of two exceptions that unwind it. The
 * buttons carry their result codes directly into the dialog's return value, so the codes in the
 * header are what connects the form to the hook.
 */
#include "library/controls/progress/ProgressAbortForm.h"

#include "library/controls/panels/TextLabel.h"
#include "library/controls/progress/ProgressAbortTexts.h"
#include "library/core/progress/Progress.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Makes a dark blue label for a value, which sets it apart from the plain caption beside it. The
// text stays empty until ShowProgressAbortDialog fills it.
QLabel *ValueLabel(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    label->setPalette(palette);
    return label;
}

QPushButton *ResultButton(QDialog *dialog, const QString &name, const QString &caption,
                          int result)
{
    auto *button = new QPushButton(caption, dialog);
    button->setObjectName(name);
    // done() closes the dialog and makes the result the return value of exec(), so no separate
    // slots are needed for the buttons.
    QObject::connect(button, &QPushButton::clicked, dialog, [dialog, result] { dialog->done(result); });
    return button;
}

} // namespace

// Builds the controls first and lays them out afterwards. The dialog is the Qt parent of them and
// deletes them with itself; the public pointers are valid only as long as the form lives.
TProgressAbortForm::TProgressAbortForm(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("ProgressAbortForm"));
    setWindowTitle(QStringLiteral("Прерывание операции"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setFixedSize(327, 196);

    LabelProgressText = new TTextLabel(this);
    LabelProgressText->setObjectName(QStringLiteral("LabelProgressText"));
    LabelProgressText->SetStyle(tlsSimpleEndEllipsis);
    LabelCompleteValue = ValueLabel(this, QStringLiteral("LabelCompleteValue"));
    LabelTimeValue = ValueLabel(this, QStringLiteral("LabelTimeValue"));
    LabelTimeRestValue = ValueLabel(this, QStringLiteral("LabelTimeRestValue"));
    ButtonYes = ResultButton(this, QStringLiteral("ButtonYes"), QStringLiteral("&Прервать"),
                             mrAbortCurrent);
    ButtonAll = ResultButton(this, QStringLiteral("ButtonAll"), QStringLiteral("&Прервать все"),
                             mrAbortAll);
    ButtonNo = ResultButton(this, QStringLiteral("ButtonNo"), QStringLiteral("&Нет"), mrContinue);

    auto *values = new QGridLayout;
    values->addWidget(new QLabel(QStringLiteral("Выполнено:"), this), 0, 0);
    values->addWidget(LabelCompleteValue, 0, 1);
    values->addWidget(new QLabel(QStringLiteral("Время выполнения:"), this), 1, 0);
    values->addWidget(LabelTimeValue, 1, 1);
    values->addWidget(new QLabel(QStringLiteral("Времени осталось:"), this), 2, 0);
    values->addWidget(LabelTimeRestValue, 2, 1);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    auto *buttons = new QHBoxLayout;
    // The stretch takes up the spare width and pushes the buttons to the right edge.
    buttons->addStretch();
    buttons->addWidget(ButtonYes);
    buttons->addWidget(ButtonAll);
    buttons->addWidget(ButtonNo);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Операция:"), this));
    layout->addWidget(LabelProgressText);
    layout->addLayout(values);
    layout->addWidget(line);
    layout->addWidget(new QLabel(QStringLiteral("Прервать выполнение операции?"), this));
    layout->addLayout(buttons);
}

int ShowProgressAbortDialog(const QString &text, bool showAbortAll, TDateTime startTime,
                            double percent)
{
    TProgressAbortForm form(QApplication::activeWindow());
    // A hidden button takes no room in the layout, so the other two close up.
    form.ButtonAll->setVisible(showAbortAll);
    form.LabelProgressText->SetCaption(text);
    form.LabelCompleteValue->setText(ProgressPercentText(percent));
    // The elapsed time is taken once, before the dialog opens. The two time labels share it and
    // stand still while the question is on the screen.
    const TDateTime elapsed = Now() - startTime;
    form.LabelTimeValue->setText(ProgressElapsedText(elapsed));
    form.LabelTimeRestValue->setText(ProgressRemainingText(percent, elapsed));
    return form.exec();
}

// The exceptions are thrown after the dialog has been destroyed, from within the call that
// reported the progress. Any other result, including the one from closing the window, returns
// normally.
void ProgressAbortHandler()
{
    const int total = ProgressTotal();
    // A total of 0 counts as 0 percent and avoids the division. The conversion to double keeps the
    // fraction: position 1 of 3 gives 33.3 and not 0.
    const double percent = total == 0 ? 0 : double(ProgressPosition()) / total * 100;
    const int result = ShowProgressAbortDialog(ProgressText(), ProgressAbortAllEnabled(),
                                               ProgressStartTime(), percent);
    if (result == mrAbortCurrent)
        throw EProgressAbortCur(ProgressAbortMessage());
    if (result == mrAbortAll)
        throw EProgressAbortAll(ProgressAbortMessage());
}

void InstallProgressAbortHandler()
{
    // Assigning the hook replaces the one that was set before.
    ProgressHooks().OnProgressAbort = ProgressAbortHandler;
}
