/*
 * Turns a message, a kind and a set of button bits into one modal answer code. MessageDlg packs
 * them into a request and hands it to the installed runner if there is one, else to a QMessageBox
 * that ShowBox builds, centres and runs. The runner is one static shared by all callers; each
 * scope object keeps the runner it replaced, so nested scopes must end in reverse order.
 */
#include "platform/ui/forms/MessageDlg.h"

#include "platform/ui/forms/WindowCentering.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <utility>

namespace {

MessageDlgRunner &InstalledRunner()
{
    static MessageDlgRunner runner;
    return runner;
}

QString CaptionOf(TMsgDlgType type)
{
    switch (type) {
    case mtWarning:
        return QStringLiteral("Предупреждение");
    case mtError:
        return QStringLiteral("Ошибка");
    case mtInformation:
        return QStringLiteral("Информация");
    case mtConfirmation:
        return QStringLiteral("Подтверждение");
    default:
        return QApplication::applicationDisplayName();
    }
}

QMessageBox::Icon IconOf(TMsgDlgType type)
{
    switch (type) {
    case mtWarning:
        return QMessageBox::Warning;
    case mtError:
        return QMessageBox::Critical;
    case mtInformation:
        return QMessageBox::Information;
    case mtConfirmation:
        return QMessageBox::Question;
    default:
        return QMessageBox::NoIcon;
    }
}

int EscapeAnswer(TMsgDlgButtons buttons)
{
    if (buttons & mbCancel)
        return mrCancel;
    if (buttons & mbNo)
        return mrNo;
    return mrOk;
}

int ShowBox(const MessageDlgRequest &request)
{
    // Declared before the box, so the window active now is already the modal owner when
    // CenterWindow runs, and the earlier owner comes back only after the box is destroyed.
    ModalOwnerScope owner;
    QMessageBox box(IconOf(request.Type), CaptionOf(request.Type), request.Text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    struct Choice {
        TMsgDlgBtn Bit;
        const char *Text;
        QMessageBox::ButtonRole Role;
        int Result;
    };
    const Choice choices[] = {
        {mbYes, "Да", QMessageBox::YesRole, mrYes},
        {mbNo, "Нет", QMessageBox::NoRole, mrNo},
        {mbOK, "OK", QMessageBox::AcceptRole, mrOk},
        {mbCancel, "Отмена", QMessageBox::RejectRole, mrCancel},
    };
    std::vector<std::pair<QAbstractButton *, int>> results;
    for (const Choice &choice : choices)
        if (request.Buttons & choice.Bit)
            results.emplace_back(box.addButton(QString::fromUtf8(choice.Text), choice.Role), choice.Result);
    // A set with none of the four bits, such as 0, still gets a button and answers mrOk.
    if (results.empty())
        results.emplace_back(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole), mrOk);
    box.adjustSize();
    CenterWindow(box);
    box.exec();
    // Custom buttons are matched by pointer, because exec gives no modal result for them. With no
    // match the button set decides: mbYes | mbNo answers mrNo.
    for (const auto &[button, result] : results)
        if (box.clickedButton() == button)
            return result;
    return EscapeAnswer(request.Buttons);
}

}  // namespace

int MessageDlg(const QString &Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons)
{
    const MessageDlgRequest request{Msg, DlgType, Buttons};
    if (const MessageDlgRunner &runner = InstalledRunner())
        return runner(request);
    return ShowBox(request);
}

MessageDlgRunnerScope::MessageDlgRunnerScope(MessageDlgRunner runner)
    : previous(std::exchange(InstalledRunner(), std::move(runner)))
{
}

MessageDlgRunnerScope::~MessageDlgRunnerScope()
{
    InstalledRunner() = std::move(previous);
}
