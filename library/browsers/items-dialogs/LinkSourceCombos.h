#pragma once

#include "platform/com/Guid.h"

#include <QString>
#include <QStringList>

class QComboBox;
class TDatabaseInterface;
class TDatabaseInterfaceHolder;
class TLinkedDatabase;
class TLinkedDataset;

// Fills plain combo boxes with the steps of a stored data source (interface, database,
// dataset definition, field) and selects and reads them by the layer's ids. Each entry of the
// first three carries its object; a none entry carries nothing.
void FillInterfaceCombo(QComboBox &combo, TDatabaseInterfaceHolder *holder, TDatabaseInterface *current);
void FillDatabaseCombo(QComboBox &combo, TDatabaseInterface *document, TLinkedDatabase *current);
// The definitions sorted by name, after the none entry when noneText is not empty.
void FillDatasetCombo(QComboBox &combo, TLinkedDatabase *database, const QString &noneText);
// The field names of the definition's dataset; the combo's text stays.
void FillFieldCombo(QComboBox &combo, TLinkedDataset *dataset);

// The field names of a live dataset made from the definition, in order; fields of the types a
// field list leaves out (large objects and structured values) are skipped when asked. Nothing
// when the dataset cannot be made.
QStringList DefinitionFieldNames(TLinkedDataset &dataset, bool listableOnly);

// Select the entry of that id: the none entry, or no entry, when it is not listed. True when
// the id was found.
bool SelectInterfaceById(QComboBox &combo, const TGUID &id);
bool SelectDatabaseById(QComboBox &combo, int id);
bool SelectDatasetById(QComboBox &combo, int id);

TDatabaseInterface *SelectedInterface(const QComboBox &combo);
TLinkedDatabase *SelectedDatabase(const QComboBox &combo);
TLinkedDataset *SelectedDataset(const QComboBox &combo);
TGUID SelectedInterfaceId(const QComboBox &combo);
int SelectedDatabaseId(const QComboBox &combo);
int SelectedDatasetId(const QComboBox &combo);
