/*
 * Lets the user pick several lines from a list, with the choice passed in and out as flags that
 * match the lines by index.
 */
#include "library/browsers/items-dialogs/FieldChoiceForm.h"

#include "library/browsers/items-dialogs/DialogButtons.h"
#include "library/browsers/items-dialogs/ItemDialogRunner.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

TBrowserFieldForm::TBrowserFieldForm(QWidget *parent)
    : QDialog(parent), listFields(new QListWidget(this))
{
    setObjectName(QStringLiteral("BrowserFieldForm"));
    setWindowTitle(QStringLiteral("Выбор полей"));
    setMinimumSize(200, 100);
    listFields->setObjectName(QStringLiteral("ListFields"));
    listFields->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A double click accepts the dialog just as OK does, with the selection as it then stands.
    connect(listFields, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Доступные поля:"), this));
    layout->addWidget(listFields);
    AddDialogButtons(*this, *layout);
}

void TBrowserFieldForm::Load(const QStringList &lines, const std::vector<bool> &selected)
{
    listFields->clear();
    listFields->addItems(lines);
    // There may be fewer flags than lines: with three lines and a single true flag, only the first
    // line is selected.
    for (int i = 0; i < listFields->count(); ++i)
        listFields->item(i)->setSelected(std::size_t(i) < selected.size() && selected[std::size_t(i)]);
}

// Gives one flag for each line in the list, so the result can be longer than the vector passed to
// Load.
std::vector<bool> TBrowserFieldForm::Selection() const
{
    std::vector<bool> selection;
    for (int i = 0; i < listFields->count(); ++i)
        selection.push_back(listFields->item(i)->isSelected());
    return selection;
}

bool ChooseBrowserFields(const QStringList &lines, std::vector<bool> &selected)
{
    TBrowserFieldForm form;
    form.Load(lines, selected);
    if (!RunItemDialog(form))
        return false;
    selected = form.Selection();
    return true;
}
