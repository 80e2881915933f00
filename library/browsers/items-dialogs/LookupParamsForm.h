#pragma once

#include <QDialog>
#include <QStringList>
#include <vector>

class TBrowserItem;
class TPropertyTextCombo;
class TPropertyTree;

// The dialog "Параметры справочника": for each input parameter of a lookup query or procedure
// the field of the browsed record whose value it takes.
class TBrDictParams : public QDialog
{
    Q_OBJECT
public:
    explicit TBrDictParams(QWidget *parent = nullptr);
    void Load(const QStringList &parameters, const QStringList &fieldNames, const QString &stored);
    QString Values() const;

private:
    TPropertyTree *tree;
    std::vector<TPropertyTextCombo *> valueRows;
};

// Edits the LookupParams of a lookup item whose browser has a definition and whose lookup
// definition has a parameter list; false, without showing anything, otherwise or on Cancel.
bool EditLookupParams(TBrowserItem &item);
