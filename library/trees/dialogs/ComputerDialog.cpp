/*
 * Builds a modal name prompt anew on each Execute and writes the answer back to Computer only
 * after OK with a usable name. Cancel, or a name that is empty after stripping, gives false and
 * leaves Computer unchanged.
 */
#include "library/trees/dialogs/ComputerDialog.h"

#include "library/trees/dialogs/FolderDialog.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Trims first, so that spaces before the backslashes do not hide them from the loop. An entry of
// nothing but backslashes ends up empty, which Execute treats as no answer.
QString WithoutLeadingBackslashes(QString name)
{
    name = name.trimmed();
    while (name.startsWith(QLatin1Char('\\')))
        name.remove(0, 1);
    return name;
}

} // namespace

TComputerDialog::TComputerDialog(QObject *parent) : QObject(parent)
{
}

bool TComputerDialog::Execute()
{
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("ComputerDialog"));
    // Set before ShowCentred can show the dialog, because Qt applies a changed modality only when
    // the window is next shown.
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setWindowTitle(Instruction);
    auto *layout = new QVBoxLayout(&dialog);

    auto *instruction = new QLabel(Instruction, &dialog);
    instruction->setObjectName(QStringLiteral("Instruction"));
    instruction->setWordWrap(true);
    layout->addWidget(instruction);

    auto *edit = new QLineEdit(Computer, &dialog);
    edit->setObjectName(QStringLiteral("EditBox"));
    layout->addWidget(edit);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);

    dialog.adjustSize();
    if (ScreenCenter)
        ShowCentred(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QString name = WithoutLeadingBackslashes(edit->text());
    if (name.isEmpty())
        return false;
    Computer = name;
    return true;
}
