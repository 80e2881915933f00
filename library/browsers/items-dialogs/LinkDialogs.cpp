/*
 * Edits one link in a dialog around a TBrowserLinkFrame, in a default and a conditional variant.
 * Both entry points go through EditLink, which loads the form, runs it and stores the result only
 * when it was confirmed, so a cancelled link keeps its values. The variants differ in whether the
 * condition box exists, and Load and Store test its pointer to tell them apart.
 */
#include "library/browsers/items-dialogs/LinkDialogs.h"

#include "library/browsers/items-dialogs/DialogButtons.h"
#include "library/browsers/items-dialogs/ItemDialogRunner.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

TBrowserLinkForm::TBrowserLinkForm(bool conditional, QWidget *parent)
    : QDialog(parent), frame(new TBrowserLinkFrame(this))
{
    setObjectName(conditional ? QStringLiteral("ConditionalLinkForm") : QStringLiteral("DefaultLinkForm"));
    setWindowTitle(conditional ? QStringLiteral("Условная связь") : QStringLiteral("Связь по умолчанию"));
    auto *layout = new QVBoxLayout(this);
    if (conditional) {
        comboCondition = new QComboBox(this);
        comboCondition->setObjectName(QStringLiteral("ComboCondition"));
        // Editable, so a condition need not be one of the listed names.
        comboCondition->setEditable(true);
        auto *label = new QLabel(QStringLiteral("&Условие связи по атрибутам:"), this);
        label->setBuddy(comboCondition);
        layout->addWidget(label);
        layout->addWidget(comboCondition);
    }
    layout->addWidget(frame);
    AddDialogButtons(*this, *layout);
}

void TBrowserLinkForm::Load(const TDatasetLinkVariant &link, int subMode, const QStringList &conditions,
                            const TLinkContext &context)
{
    if (comboCondition) {
        comboCondition->addItems(conditions);
        // Set after the items are added, because filling an empty combo box makes its first item
        // current and would replace the text.
        comboCondition->setEditText(link.Condition);
    }
    frame->SetLink(link, context);
    frame->SetSubMode(subMode);
}

void TBrowserLinkForm::Store(TDatasetLinkVariant &link) const
{
    // The frame writes its part first, so for a conditional link the text in the box decides the
    // final condition.
    frame->GetLink(link);
    if (comboCondition)
        link.Condition = comboCondition->currentText();
}

namespace {

bool EditLink(bool conditional, TDatasetLinkVariant &link, int subMode, const QStringList &conditions,
              const TLinkContext &context)
{
    TBrowserLinkForm form(conditional);
    form.Load(link, subMode, conditions, context);
    if (!RunItemDialog(form))
        return false;
    form.Store(link);
    return true;
}

} // namespace

bool EditDefaultLink(TDatasetLinkVariant &link, int subMode, const TLinkContext &context)
{
    // The condition list can be empty because this variant has no box to show it.
    return EditLink(false, link, subMode, {}, context);
}

bool EditConditionalLink(TDatasetLinkVariant &link, int subMode, const QStringList &conditions,
                         const TLinkContext &context)
{
    return EditLink(true, link, subMode, conditions, context);
}
