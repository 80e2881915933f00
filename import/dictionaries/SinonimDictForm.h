#pragma once

#include "platform/ui/forms/Form.h"

#include <QHash>
#include <QSqlTableModel>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QToolButton;
class TADOConnection;
class TStorage;

// The stored substitutions as the editor shows them: the dictionary's key column shows the
// dictionary's name (read-only), the row key is hidden, edits and deletions are kept until
// posted.
class TSinonimTableModel : public QSqlTableModel
{
    Q_OBJECT
public:
    TSinonimTableModel(TADOConnection &connection, QObject *parent = nullptr);

    // The registered dictionaries by key.
    void SetDictionaryNames(const QHash<int, QString> &names) { dictionaryNames = names; }
    int DictionaryColumn() const;
    // Rows of one dictionary only; 0 shows every row.
    void SetDictionaryFilter(int dictionaryKey);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    TADOConnection &connection;
    QHash<int, QString> dictionaryNames;
};

// The substitution dictionary editor: browses, corrects and deletes the rows of "Синонимы",
// filtered by dictionary. New rows come only from the import.
class TSinonimDictForm : public TForm
{
    Q_OBJECT
public:
    explicit TSinonimDictForm(TADOConnection &connection, QWidget *parent = nullptr);
    ~TSinonimDictForm() override;

    // Opens the table and the registry of dictionaries and fills the filter list.
    void Open();
    // Shows the form and waits until it is closed.
    void ShowModal();

    TSinonimTableModel *ADOTable1;
    QTableView *DBGrid1;
    QWidget *DBNavigator1;
    QLabel *Label1;
    QComboBox *ComboBox1;
    QPushButton *CancelBtn;
    TStorage *Storage1;

    void ComboBox1Change();

    // The navigator's actions on the current row.
    void MoveTo(int row);
    void DeleteCurrent();
    void EditCurrent();
    void Post();
    void CancelEdits();
    void Refresh();

private:
    QToolButton *NavigatorButton(const char *name, const QString &hint, const std::function<void()> &action);
    void BuildNavigator();
    QHash<int, QString> ReadDictionaries();
    int CurrentRow() const;

    TADOConnection &connection;
};

// Shows the editor modally on the data module's target connection.
void ShowSinonimDictionary();
