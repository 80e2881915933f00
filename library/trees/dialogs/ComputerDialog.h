#pragma once

#include <QObject>
#include <QString>

// Asks for a computer by name in a modal dialog with the instruction above the entry. There is
// no network neighbourhood to browse: the user types the name.
class TComputerDialog : public QObject
{
    Q_OBJECT
public:
    explicit TComputerDialog(QObject *parent = nullptr);

    QString Computer;
    QString Instruction;
    bool ScreenCenter = false;

    // True when the user entered a name and pressed OK; Computer then holds it, without a
    // leading "\\".
    bool Execute();
};
