/*
 * Drives a dataset through a row of ten tool buttons. A click reaches BtnClick, which calls the
 * matching dataset method, while the link's notifications lead back to UpdateButtons, which works
 * out each enabled state afresh from the dataset. The button array, the name and glyph tables and
 * the bits of the visible set share the numbering of TNavigateBtn, so a change to that order must
 * be made in all of them.
 */
#include "platform/ui/dbgrid/DBNavigator.h"

#include "platform/base/Application.h"

#include <QHBoxLayout>

class TDBNavigator::Link : public TDataLink
{
public:
    explicit Link(TDBNavigator &navigator) : navigator(navigator) {}

protected:
    void ActiveChanged() override { navigator.UpdateButtons(); }
    void EditingChanged() override { navigator.UpdateButtons(); }
    void DataSetChanged() override { navigator.UpdateButtons(); }

private:
    TDBNavigator &navigator;
};

namespace {

const char *const buttonNames[navigateButtonCount] = {"First", "Prior", "Next", "Last", "Insert",
                                                      "Delete", "Edit", "Post", "Cancel", "Refresh"};
const char *const buttonGlyphs[navigateButtonCount] = {"|\u25C0", "\u25C0", "\u25B6", "\u25B6|", "+",
                                                       "\u2212", "\u25B2", "\u2714", "\u2716", "\u21BB"};

}

TDBNavigator::TDBNavigator(QWidget *parent) : QWidget(parent), link(std::make_unique<Link>(*this))
{
    setObjectName(QStringLiteral("DBNavigator"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < navigateButtonCount; ++i) {
        auto *button = new QToolButton(this);
        button->setObjectName(QStringLiteral("Nav%1").arg(QLatin1String(buttonNames[i])));
        button->setText(QString::fromUtf8(buttonGlyphs[i]));
        button->setAutoRaise(true);
        // The index is captured by value, so each button keeps its own number after the loop has
        // ended.
        connect(button, &QToolButton::clicked, this, [this, i] { RunHandled(this, [this, i] { BtnClick(TNavigateBtn(i)); }); });
        layout->addWidget(button);
        buttons[i] = button;
    }
    // Must follow the loop, since UpdateButtons dereferences every entry of the array and the
    // entries start out null.
    UpdateButtons();
}

TDBNavigator::~TDBNavigator() = default;

TDataSource *TDBNavigator::DataSource() const
{
    return link->DataSource();
}

void TDBNavigator::SetDataSource(TDataSource *source)
{
    link->SetDataSource(source);
    UpdateButtons();
}

void TDBNavigator::SetVisibleButtons(TNavButtonSet set)
{
    visibleButtons = set;
    // Bit i stands for button i: a set of 5 (binary 101) shows First and Next and hides the other
    // eight.
    for (int i = 0; i < navigateButtonCount; ++i)
        buttons[i]->setVisible(set & (1u << i));
}

void TDBNavigator::SetHints(const QStringList &hints)
{
    // A short list leaves the remaining tooltips as they were; surplus hints are ignored.
    for (int i = 0; i < navigateButtonCount && i < hints.size(); ++i)
        buttons[i]->setToolTip(hints[i]);
}

void TDBNavigator::BtnClick(TNavigateBtn button)
{
    // Does nothing without an active dataset. The enabled state is not consulted, so a direct call
    // reaches the dataset even when the button is disabled.
    TDataSet *dataSet = link->DataSet();
    if (!dataSet || !link->Active())
        return;
    switch (button) {
    case nbFirst: dataSet->First(); break;
    case nbPrior: dataSet->Prior(); break;
    case nbNext: dataSet->Next(); break;
    case nbLast: dataSet->Last(); break;
    case nbInsert: dataSet->Insert(); break;
    case nbDelete: dataSet->Delete(); break;
    case nbEdit: dataSet->Edit(); break;
    case nbPost: dataSet->Post(); break;
    case nbCancel: dataSet->Cancel(); break;
    case nbRefresh: dataSet->Refresh(); break;
    }
}

void TDBNavigator::UpdateButtons()
{
    TDataSet *dataSet = link->DataSet();
    const bool active = dataSet && link->Active();
    const bool editing = active && (dataSet->State() == dsEdit || dataSet->State() == dsInsert);
    const bool canModify = active && dataSet->CanModify() && !link->ReadOnly();
    // Counts as empty when inactive, which also keeps IsEmpty from being called on a null dataset.
    const bool empty = !active || dataSet->IsEmpty();
    buttons[nbFirst]->setEnabled(active && !dataSet->Bof());
    buttons[nbPrior]->setEnabled(active && !dataSet->Bof());
    buttons[nbNext]->setEnabled(active && !dataSet->Eof());
    buttons[nbLast]->setEnabled(active && !dataSet->Eof());
    buttons[nbInsert]->setEnabled(canModify);
    buttons[nbDelete]->setEnabled(canModify && !empty);
    // Edit and Post exclude each other: on a modifiable dataset in dsEdit, Edit is off while Post
    // and Cancel are on.
    buttons[nbEdit]->setEnabled(canModify && !editing && !empty);
    buttons[nbPost]->setEnabled(canModify && editing);
    buttons[nbCancel]->setEnabled(canModify && editing);
    buttons[nbRefresh]->setEnabled(active);
}
