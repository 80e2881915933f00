#pragma once

#include <QString>

#include <functional>

class QWidget;

// The platform's message boxes: a warning, an error, a confirmation or an information with
// Russian buttons, centred like every dialog.
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Buttons as a set of these bits.
enum TMsgDlgBtn : unsigned {
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3,
};
using TMsgDlgButtons = unsigned;

// What the user answered.
enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// Shows the box modally and returns the answer; closing the box answers Cancel when it has
// one, else No, else OK.
int MessageDlg(const QString &Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons);

// What a test sees of a box it answers.
struct MessageDlgRequest
{
    QString Text;
    TMsgDlgType Type;
    TMsgDlgButtons Buttons;
};
using MessageDlgRunner = std::function<int(const MessageDlgRequest &request)>;

// Replaces the boxes by a runner for its lifetime (tests answer them without a screen).
class MessageDlgRunnerScope
{
public:
    explicit MessageDlgRunnerScope(MessageDlgRunner runner);
    ~MessageDlgRunnerScope();
    MessageDlgRunnerScope(const MessageDlgRunnerScope &) = delete;
    MessageDlgRunnerScope &operator=(const MessageDlgRunnerScope &) = delete;

private:
    MessageDlgRunner previous;
};
