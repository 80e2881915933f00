#pragma once

#include <QDialog>
#include <QStringList>
#include <vector>

class QListWidget;

// The field choice dialog "Выбор полей": a multi-select list of the fields that may be added;
// a double click in the list confirms it.
class TBrowserFieldForm : public QDialog
{
    Q_OBJECT
public:
    explicit TBrowserFieldForm(QWidget *parent = nullptr);
    void Load(const QStringList &lines, const std::vector<bool> &selected);
    std::vector<bool> Selection() const;

private:
    QListWidget *listFields;
};

// Lets the user choose among lines; selected gives the selection at first and takes the chosen
// one on OK. True on OK.
bool ChooseBrowserFields(const QStringList &lines, std::vector<bool> &selected);
