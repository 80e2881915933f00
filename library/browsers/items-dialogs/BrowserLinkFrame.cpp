#include "library/browsers/items-dialogs/BrowserLinkFrame.h"

#include "library/browsers/items-dialogs/LinkSourceCombos.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

namespace {

const QString NoneText = QStringLiteral("(Не задан)");
constexpr int ManyToManyKind = 5;

} // namespace

TBrowserLinkFrame::TBrowserLinkFrame(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BrowserLinkFrame"));
    new QGridLayout(this);
    interfaceSelector = AddSelector(QStringLiteral("InterfaceSelector"), QStringLiteral("&Интерфейс:"));
    databaseSelector = AddSelector(QStringLiteral("DatabaseSelector"), QStringLiteral("&База данных:"));
    comboLinkDataset = AddSelector(QStringLiteral("ComboLinkDataset"), QStringLiteral("&Подчиненный набор данных:"));
    comboLinkField = AddSelector(QStringLiteral("ComboLinkField"), QStringLiteral("Поле &связи:"), &labelLinkField);
    comboLinkField->setEditable(true);
    labelFilter = new QLabel(QStringLiteral("Фильтр:"), this);
    editFilter = new QLineEdit(this);
    editFilter->setObjectName(QStringLiteral("EditFilter"));
    auto *grid = static_cast<QGridLayout *>(layout());
    grid->addWidget(labelFilter, grid->rowCount(), 0);
    grid->addWidget(editFilter, grid->rowCount() - 1, 1);
    comboInterDataset = AddSelector(QStringLiteral("ComboInterDataset"), QStringLiteral("Про&межуточный набор данных:"),
                                    &labelInterDataset);
    comboInterMasterField = AddSelector(QStringLiteral("ComboInterMasterField"),
                                        QStringLiteral("Поля с&вязи с глав. и подчин.набором:"), &labelInterFields);
    comboInterDetailField = AddSelector(QStringLiteral("ComboInterDetailField"), QString());
    comboInterMasterField->setEditable(true);
    comboInterDetailField->setEditable(true);

    connect(interfaceSelector, &QComboBox::activated, this, [this] {
        changedLevel = std::min(changedLevel, 0);
        InterfaceChanged();
    });
    connect(databaseSelector, &QComboBox::activated, this, [this] {
        changedLevel = std::min(changedLevel, 1);
        DatabaseChanged();
    });
    connect(comboLinkDataset, &QComboBox::activated, this, [this] {
        changedLevel = std::min(changedLevel, 2);
        LinkDatasetChanged();
        Modified();
    });
    connect(comboInterDataset, &QComboBox::activated, this, [this] {
        interChanged = true;
        InterDatasetChanged();
        Modified();
    });
    for (QComboBox *fields : {comboLinkField, comboInterMasterField, comboInterDetailField})
        connect(fields, &QComboBox::editTextChanged, this, [this] { Modified(); });
    connect(editFilter, &QLineEdit::textEdited, this, [this] { Modified(); });
}

QComboBox *TBrowserLinkFrame::AddSelector(const QString &name, const QString &caption, QLabel **label)
{
    auto *grid = static_cast<QGridLayout *>(layout());
    auto *combo = new QComboBox(this);
    combo->setObjectName(name);
    auto *text = new QLabel(caption, this);
    text->setBuddy(combo);
    const int row = grid->rowCount();
    grid->addWidget(text, row, 0);
    grid->addWidget(combo, row, 1);
    if (label)
        *label = text;
    return combo;
}

void TBrowserLinkFrame::SetLink(const TDatasetLinkVariant &link, const TLinkContext &newContext)
{
    context = newContext;
    loaded = link;
    changedLevel = 4;
    interChanged = false;
    FillInterfaceCombo(*interfaceSelector, context.Holder, context.CurrentInterface);
    interfaceResolved = SelectInterfaceById(*interfaceSelector, link.LinkInterfaceID) || link.LinkInterfaceID.IsNull();
    TDatabaseInterface *document = SelectedInterface(*interfaceSelector);
    FillDatabaseCombo(*databaseSelector, document ? document : context.CurrentInterface, context.CurrentDatabase);
    databaseResolved = SelectDatabaseById(*databaseSelector, link.LinkDatabaseID) || link.LinkDatabaseID == 0;
    TLinkedDatabase *database = SelectedDatabase(*databaseSelector);
    FillDatasetCombo(*comboLinkDataset, database ? database : context.CurrentDatabase, NoneText);
    datasetResolved = SelectDatasetById(*comboLinkDataset, link.LinkDatasetID) || link.LinkDatasetID == 0;
    FillFieldCombo(*comboLinkField, SelectedDataset(*comboLinkDataset));
    comboLinkField->setEditText(link.LinkField);
    editFilter->setText(link.LinkFilter);
    UpdateLinkStates();
    FillDatasetCombo(*comboInterDataset, database ? database : context.CurrentDatabase, NoneText);
    interResolved = SelectDatasetById(*comboInterDataset, link.InterDatasetID) || link.InterDatasetID == 0;
    FillFieldCombo(*comboInterMasterField, SelectedDataset(*comboInterDataset));
    FillFieldCombo(*comboInterDetailField, SelectedDataset(*comboInterDataset));
    comboInterMasterField->setEditText(link.InterMasterField);
    comboInterDetailField->setEditText(link.InterDetailField);
    UpdateInterStates();
}

void TBrowserLinkFrame::GetLink(TDatasetLinkVariant &link) const
{
    auto keep = [this](int level, bool resolved) { return !resolved && changedLevel > level; };
    link.LinkInterfaceID = keep(0, interfaceResolved) ? loaded.LinkInterfaceID : SelectedInterfaceId(*interfaceSelector);
    link.LinkDatabaseID = keep(1, databaseResolved) ? loaded.LinkDatabaseID : SelectedDatabaseId(*databaseSelector);
    link.LinkDatasetID = keep(2, datasetResolved) ? loaded.LinkDatasetID : SelectedDatasetId(*comboLinkDataset);
    link.InterDatasetID = !interResolved && !interChanged && changedLevel > 1 ? loaded.InterDatasetID
                                                                               : SelectedDatasetId(*comboInterDataset);
    link.LinkField = comboLinkField->currentText();
    link.InterMasterField = comboInterMasterField->currentText();
    link.InterDetailField = comboInterDetailField->currentText();
    link.LinkFilter = editFilter->text();
}

void TBrowserLinkFrame::SetSubMode(int subMode)
{
    interEnabled = subMode == ManyToManyKind;
    comboInterDataset->setEnabled(interEnabled);
    labelInterDataset->setEnabled(interEnabled);
    UpdateInterStates();
}

void TBrowserLinkFrame::InterfaceChanged()
{
    TDatabaseInterface *document = SelectedInterface(*interfaceSelector);
    FillDatabaseCombo(*databaseSelector, document ? document : context.CurrentInterface, context.CurrentDatabase);
    databaseSelector->setCurrentIndex(-1);
    DatabaseChanged();
}

void TBrowserLinkFrame::DatabaseChanged()
{
    TLinkedDatabase *database = SelectedDatabase(*databaseSelector);
    if (!database)
        database = context.CurrentDatabase;
    const int linkId = SelectedDatasetId(*comboLinkDataset);
    const int interId = SelectedDatasetId(*comboInterDataset);
    FillDatasetCombo(*comboLinkDataset, database, NoneText);
    SelectDatasetById(*comboLinkDataset, linkId);
    FillDatasetCombo(*comboInterDataset, database, NoneText);
    SelectDatasetById(*comboInterDataset, interId);
    LinkDatasetChanged();
    InterDatasetChanged();
    Modified();
}

void TBrowserLinkFrame::LinkDatasetChanged()
{
    FillFieldCombo(*comboLinkField, SelectedDataset(*comboLinkDataset));
    UpdateLinkStates();
}

void TBrowserLinkFrame::InterDatasetChanged()
{
    FillFieldCombo(*comboInterMasterField, SelectedDataset(*comboInterDataset));
    FillFieldCombo(*comboInterDetailField, SelectedDataset(*comboInterDataset));
    UpdateInterStates();
}

void TBrowserLinkFrame::UpdateLinkStates()
{
    const bool chosen = SelectedDataset(*comboLinkDataset) != nullptr;
    for (QWidget *control : {static_cast<QWidget *>(comboLinkField), static_cast<QWidget *>(labelLinkField),
                             static_cast<QWidget *>(editFilter), static_cast<QWidget *>(labelFilter)})
        control->setEnabled(chosen);
    QPalette colours = editFilter->palette();
    colours.setColor(QPalette::Base, palette().color(chosen ? QPalette::Base : QPalette::Button));
    editFilter->setPalette(colours);
}

void TBrowserLinkFrame::UpdateInterStates()
{
    const bool chosen = interEnabled && SelectedDataset(*comboInterDataset) != nullptr;
    comboInterMasterField->setEnabled(chosen);
    comboInterDetailField->setEnabled(chosen);
    labelInterFields->setEnabled(chosen);
}

void TBrowserLinkFrame::Modified()
{
    if (OnModified)
        OnModified(this);
}
