/*
 * Edits a separator's text and visibility in a small dialog. EditBrowserSeparator copies the item
 * into the controls with Load, runs the dialog, and calls Store only when the dialog reports
 * success, so a cancelled edit leaves the item as it was.
 */
#include "library/browsers/items-dialogs/SeparatorForm.h"

#include "library/browsers/items-dialogs/DialogButtons.h"
#include "library/browsers/items-dialogs/ItemDialogRunner.h"
#include "library/browsers/items/BrowserItem.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TBrowserSeparatorForm::TBrowserSeparatorForm(QWidget *parent)
    : QDialog(parent), editCaption(new QLineEdit(this)),
      checkVisible(new QCheckBox(QStringLiteral("Виден в диалоге/таблице"), this))
{
    setObjectName(QStringLiteral("BrowserSeparatorForm"));
    setWindowTitle(QStringLiteral("Свойства разделителя"));
    editCaption->setObjectName(QStringLiteral("EditCaption"));
    checkVisible->setObjectName(QStringLiteral("CheckVisible"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Текст метки-разделителя:"), this));
    layout->addWidget(editCaption);
    layout->addWidget(checkVisible);
    AddDialogButtons(*this, *layout);
}

void TBrowserSeparatorForm::Load(const TBrowserItem &item)
{
    editCaption->setText(item.DisplayName);
    checkVisible->setChecked(item.Visible);
}

void TBrowserSeparatorForm::Store(TBrowserItem &item) const
{
    // Set whatever kind the item had before; FieldName and the other properties not written here
    // stay, so only the kind, text and visibility change.
    item.FieldView = fvSeparator;
    item.DisplayName = editCaption->text();
    item.Visible = checkVisible->isChecked();
}

bool EditBrowserSeparator(TBrowserItem &item)
{
    TBrowserSeparatorForm form;
    form.Load(item);
    if (!RunItemDialog(form))
        return false;
    form.Store(item);
    return true;
}
