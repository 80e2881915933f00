#pragma once

#include "library/browsers/items-dialogs/BrowserLinkFrame.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QPushButton;
class QTableWidget;
class TBrowserItem;
class TLinkedDataset;

// The conditional-links dialog "Множественные связи": the default link and the conditional
// links of an item, edited on copies.
class TBrowserItemLinksForm : public QDialog
{
    Q_OBJECT
public:
    TBrowserItemLinksForm(int subMode, const QStringList &conditions, const TLinkContext &context,
                          QWidget *parent = nullptr);
    void Load(const TBrowserItem &item);
    void Store(TBrowserItem &item) const;
    // The name of the current database's definition with that id; empty when there is none.
    QString DatasetName(int id) const;

private:
    void FillGrid();
    void UpdateButtons();
    int CurrentLink() const;
    void AddLink();
    void ChangeLink();
    void DeleteLink();
    void ChangeDefaultLink();

    int subMode;
    QStringList conditions;
    TLinkContext context;
    QStringList datasetNames;
    QList<TLinkedDataset *> datasets;
    TDatasetLinkVariant defaultLink;
    TDatasetLinkVariants links;
    QTableWidget *gridLinks;
    QPushButton *buttonChange;
    QPushButton *buttonDelete;
};

bool EditItemLinks(TBrowserItem &item, int subMode, const QStringList &conditions, const TLinkContext &context);
