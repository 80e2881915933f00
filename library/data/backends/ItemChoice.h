#pragma once

#include <QStringList>

class TLinkedDataset;

// What the back-ends' SelectItems share.

// names less every name found in found.
QStringList NamesWithout(QStringList names, const QStringList &found);
// A new definition's name: the text after the first "." of the chosen name (all of it
// without a dot), in the browsers' name case.
QString DefinitionNameOf(const QString &chosen);
// Rebuilds the definition's browser items from the fields of a temporary live dataset; they
// stay empty when none can be made.
void MakeDefaultBrowserItems(TLinkedDataset &definition);
