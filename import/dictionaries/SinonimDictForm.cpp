/*
 * Edits the stored substitutions in a grid with a navigator bar and a filter by dictionary. Open()
 * must run before ShowModal(): it reads the dictionary names, loads the rows and only then
 * connects the filter box. The model holds changes in memory; Post() writes them, while
 * CancelEdits() and any reload drop them. Loads and writes go through CheckSubmitted(), which
 * turns a failure into an exception, and after each successful one MoveTo() sets a current row
 * again.
 */
#include "import/dictionaries/SinonimDictForm.h"

#include "import/wizard/ImportDBModule.h"
#include "library/core/storage/Storage.h"
#include "platform/data/ado/ADOConnection.h"
#include "platform/data/ado/ADOQuery.h"
#include "platform/data/dialects/SqlDialect.h"

#include <QComboBox>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSqlError>
#include <QSqlRecord>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString dictionaryKeyColumn = QStringLiteral("Код_справочника");

void CheckSubmitted(bool done, const QSqlTableModel &model)
{
    // Qt's model reports failure only by its return value, so this keeps the driver's text and
    // stops the caller before it moves the current row.
    if (!done)
        throw EDatabaseError(QStringLiteral("Ошибка записи в таблицу \"Синонимы\": %1").arg(model.lastError().text()));
}

} // namespace

TSinonimTableModel::TSinonimTableModel(TADOConnection &connection, QObject *parent)
    : QSqlTableModel(parent, connection.Database()), connection(connection)
{
    // Without manual submit the model would write on its own when a cell or row is left, and there
    // would be nothing to cancel.
    setEditStrategy(QSqlTableModel::OnManualSubmit);
    // Quoted, so that every driver finds the table by its exact name.
    setTable(QStringLiteral("\"Синонимы\""));
    // The column can be looked up only after setTable(), which reads the field list but no rows.
    const int dictionary = DictionaryColumn();
    if (dictionary >= 0)
        setHeaderData(dictionary, Qt::Horizontal, QStringLiteral("Справочник"));
}

int TSinonimTableModel::DictionaryColumn() const
{
    // Gives -1 when the table lacks the column. No valid index has that column, so data() and
    // flags() then behave as in the base class.
    return record().indexOf(dictionaryKeyColumn);
}

void TSinonimTableModel::SetDictionaryFilter(int dictionaryKey)
{
    if (dictionaryKey == 0)
        setFilter(QString());
    else
        setFilter(QStringLiteral("%1 = %2").arg(connection.Dialect().QuoteName(dictionaryKeyColumn)).arg(dictionaryKey));
}

QVariant TSinonimTableModel::data(const QModelIndex &index, int role) const
{
    const QVariant value = QSqlTableModel::data(index, role);
    // Only the displayed text is replaced; the edit role still gives the numeric key. A key that
    // is not among the names shows as an empty cell.
    if (index.column() == DictionaryColumn() && role == Qt::DisplayRole)
        return dictionaryNames.value(value.toInt());
    return value;
}

Qt::ItemFlags TSinonimTableModel::flags(const QModelIndex &index) const
{
    // The cell shows a name but stores a key, so typing into it would put text where a number
    // belongs.
    if (index.column() == DictionaryColumn())
        return QSqlTableModel::flags(index) & ~Qt::ItemIsEditable;
    return QSqlTableModel::flags(index);
}

TSinonimDictForm::TSinonimDictForm(TADOConnection &connection, QWidget *parent)
    : TForm(parent), connection(connection)
{
    beginLoading();
    setObjectName(QStringLiteral("SinonimDictForm"));
    setWindowTitle(QStringLiteral("Справочник подстановок"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setMinimumSize(528, 300);
    resize(528, 300);

    ADOTable1 = new TSinonimTableModel(connection, this);
    ADOTable1->setObjectName(QStringLiteral("ADOTable1"));
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(ADOTable1);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    const QSqlRecord columns = ADOTable1->record();
    // Columns are picked by name, so their order in the table does not matter and any further
    // column stays hidden.
    for (int i = 0; i < columns.count(); ++i) {
        const QString name = columns.fieldName(i);
        const bool shown = name == QLatin1String("Наименование") || name == QLatin1String("Синоним") || name == dictionaryKeyColumn;
        DBGrid1->setColumnHidden(i, !shown);
        DBGrid1->setColumnWidth(i, DBGrid1->fontMetrics().averageCharWidth() * 50);
    }
    if (ADOTable1->DictionaryColumn() >= 0) {
        QHeaderView *header = DBGrid1->horizontalHeader();
        // Moves the dictionary column to the left on screen only. Its logical index stays the
        // same, so DictionaryColumn() remains right for the model.
        header->moveSection(header->visualIndex(ADOTable1->DictionaryColumn()), 0);
    }
    // Has to come before the layout below, which places DBNavigator1.
    BuildNavigator();

    Label1 = new QLabel(QStringLiteral("Фильтр по справочнику:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    Label1->setBuddy(ComboBox1);
    CancelBtn = new QPushButton(QStringLiteral("Закрыть"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    connect(CancelBtn, &QPushButton::clicked, this, &QWidget::close);

    auto *top = new QHBoxLayout;
    top->addWidget(DBNavigator1);
    top->addStretch();
    top->addWidget(Label1);
    top->addWidget(ComboBox1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(CancelBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(bottom);

    Storage1 = new TStorage(this);
    Storage1->setObjectName(QStringLiteral("Storage1"));
    // Comes last, when all the controls and Storage1 exist.
    loaded();
}

TSinonimDictForm::~TSinonimDictForm()
{
    // Called in this destructor's body, while the members of this class and the child widgets
    // still exist.
    DoDestroy();
}

QToolButton *TSinonimDictForm::NavigatorButton(const char *name, const QString &hint,
                                               const std::function<void()> &action)
{
    auto *button = new QToolButton(DBNavigator1);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    connect(button, &QToolButton::clicked, this, action);
    // Needs the bar's layout to be in place, which is why BuildNavigator() creates it before the
    // first button.
    DBNavigator1->layout()->addWidget(button);
    return button;
}

void TSinonimDictForm::BuildNavigator()
{
    DBNavigator1 = new QWidget(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    auto *layout = new QHBoxLayout(DBNavigator1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    NavigatorButton("First", QStringLiteral("Первая запись"), [this] { MoveTo(0); })->setText(QStringLiteral("|<"));
    // Stepping past either end is harmless, because MoveTo() limits the row: from row 0 this asks
    // for -1 and stays at 0.
    NavigatorButton("Prior", QStringLiteral("Предыдущая запись"), [this] { MoveTo(CurrentRow() - 1); })->setText(QStringLiteral("<"));
    NavigatorButton("Next", QStringLiteral("Следующая запись"), [this] { MoveTo(CurrentRow() + 1); })->setText(QStringLiteral(">"));
    NavigatorButton("Last", QStringLiteral("Последняя запись"), [this] { MoveTo(ADOTable1->rowCount() - 1); })->setText(QStringLiteral(">|"));
    NavigatorButton("Delete", QStringLiteral("Удалить запись"), [this] { DeleteCurrent(); })->setText(QStringLiteral("-"));
    NavigatorButton("Edit", QStringLiteral("Изменить запись"), [this] { EditCurrent(); })->setText(QStringLiteral("▲"));
    NavigatorButton("Post", QStringLiteral("Сохранить изменения"), [this] { Post(); })->setText(QStringLiteral("✓"));
    NavigatorButton("Cancel", QStringLiteral("Отменить изменения"), [this] { CancelEdits(); })->setText(QStringLiteral("✗"));
    NavigatorButton("Refresh", QStringLiteral("Обновить данные"), [this] { Refresh(); })->setText(QStringLiteral("↻"));
}

QHash<int, QString> TSinonimDictForm::ReadDictionaries()
{
    const SqlDialect &dialect = connection.Dialect();
    TADOQuery ADOQuery1;
    ADOQuery1.SetConnection(&connection);
    // Both names are passed to one arg() call, and %2 serves twice, as the second column and as
    // the sort order.
    ADOQuery1.SetSQL(QStringLiteral("Select %1, %2 From %3\norder by %2")
                         .arg(dialect.QuoteName(dictionaryKeyColumn), dialect.QuoteName(QStringLiteral("Имя_справочника")),
                              dialect.QuoteName(QStringLiteral("Справочник_справочников"))));
    ADOQuery1.Open();
    QHash<int, QString> names;
    ComboBox1->clear();
    // Entry 0 stands for no filter and carries the key 0, which SetDictionaryFilter() takes as
    // every row.
    ComboBox1->addItem(QStringLiteral("нет"), 0);
    for (; !ADOQuery1.Eof(); ADOQuery1.Next()) {
        const int key = ADOQuery1.Field(0).AsInteger();
        names.insert(key, ADOQuery1.Field(1).AsString());
        ComboBox1->addItem(ADOQuery1.Field(1).AsString(), key);
    }
    return names;
}

void TSinonimDictForm::Open()
{
    // The names go in before the rows are loaded. Setting them does not notify the view, so the
    // reload that follows is what makes the grid show them.
    ADOTable1->SetDictionaryNames(ReadDictionaries());
    Refresh();
    ComboBox1->setCurrentIndex(0);
    // Connected last, so that filling the list for the first time does not trigger reloads. The
    // unique connection keeps a repeated Open() from attaching the handler twice.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TSinonimDictForm::ComboBox1Change, Qt::UniqueConnection);
}

void TSinonimDictForm::ShowModal()
{
    QEventLoop loop;
    const TNotifyEvent previous = OnHide;
    // Hiding the form ends the wait, whichever way it was closed. A handler set earlier still runs
    // first.
    OnHide = [&loop, previous](QObject *sender) {
        if (previous)
            previous(sender);
        loop.quit();
    };
    // Modality takes effect when a window is shown, so it is set before show().
    setWindowModality(Qt::ApplicationModal);
    show();
    loop.exec();
    // The handler refers to the local loop and must not outlive this call.
    OnHide = previous;
}

void TSinonimDictForm::ComboBox1Change()
{
    // Both "нет" (index 0) and an empty list (index -1) remove the filter.
    ADOTable1->SetDictionaryFilter(ComboBox1->currentIndex() > 0 ? ComboBox1->currentData().toInt() : 0);
    // The reload discards edits that were not posted.
    Refresh();
}

int TSinonimDictForm::CurrentRow() const
{
    // Gives 0 also when no cell is current, so methods that change a row check the index
    // themselves first.
    return DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : 0;
}

void TSinonimDictForm::MoveTo(int row)
{
    // With no rows the upper limit below would be -1, less than the lower one, which std::clamp
    // does not allow.
    if (ADOTable1->rowCount() == 0)
        return;
    row = std::clamp(row, 0, ADOTable1->rowCount() - 1);
    // Keeps the current column, or starts in the leftmost one on screen; logicalIndex(0)
    // translates that position into a model column.
    const int column = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().column() : DBGrid1->horizontalHeader()->logicalIndex(0);
    DBGrid1->setCurrentIndex(ADOTable1->index(row, column));
}

void TSinonimDictForm::DeleteCurrent()
{
    if (!DBGrid1->currentIndex().isValid())
        return;
    // Under manual submit this only marks the row. Post() carries out the deletion, together with
    // any other pending edits.
    ADOTable1->removeRow(CurrentRow());
    Post();
}

void TSinonimDictForm::EditCurrent()
{
    if (DBGrid1->currentIndex().isValid())
        DBGrid1->edit(DBGrid1->currentIndex());
}

void TSinonimDictForm::Post()
{
    // Taken before submitting, because a successful submit reloads the model and loses the current
    // cell. After deleting the last of three rows, row 2 is asked for and MoveTo() settles on row
    // 1.
    const int row = CurrentRow();
    CheckSubmitted(ADOTable1->submitAll(), *ADOTable1);
    MoveTo(row);
}

void TSinonimDictForm::CancelEdits()
{
    // Drops the pending changes from memory without touching the database.
    ADOTable1->revertAll();
}

void TSinonimDictForm::Refresh()
{
    CheckSubmitted(ADOTable1->select(), *ADOTable1);
    MoveTo(0);
}

void ShowSinonimDictionary()
{
    if (!ImportDBModule())
        throw EDatabaseError(QStringLiteral("Модуль данных импорта не создан"));
    // The form keeps a reference to the module's connection, so the module must stay alive until
    // the editor closes.
    TSinonimDictForm form(ImportDBModule()->ADOConnectionDest);
    form.Open();
    form.ShowModal();
}
