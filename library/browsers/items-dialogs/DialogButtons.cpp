/*
 * Builds the button row of an item dialog and connects it to the dialog's accept and reject.
 */
#include "library/browsers/items-dialogs/DialogButtons.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

void AddDialogButtons(QDialog &dialog, QBoxLayout &layout, const QString &okText,
                      const QString &cancelText)
{
    // The row goes to the end of layout, so callers add their own content first; the dialog owns
    // both buttons.
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *ok = new QPushButton(okText, &dialog);
    ok->setObjectName(QStringLiteral("ButtonOK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(cancelText, &dialog);
    cancel->setObjectName(QStringLiteral("ButtonCancel"));
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    row->addWidget(ok);
    row->addWidget(cancel);
    layout.addLayout(row);
}
