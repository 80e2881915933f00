#pragma once

#include <QString>
#include <QStringList>

class TCustomQuery;

// How far apart two texts are for the pre-selection of the substitution dialog: both texts
// upper-cased, the sum over all characters of the difference of their counts in the two.
int ValueDistance(const QString &a, const QString &b);

// The first of the names closest to the value, when it is closer than 9 and than the value's
// length; -1 when none is close enough.
int PreselectedChoice(const QString &value, const QStringList &names);

// The dialog step of the dictionary resolution: the names in the first column of the open
// query are offered for the value. With always-add chosen the dialog is not shown and the
// value is to be added. Gives true only when the operator chose a replacement (in chosen);
// cancelled tells whether the dialog closed with Cancel, remember whether the choice is to be
// stored. With the add result chosen is the value itself.
bool SelectSinonim(const QString &value, const QString &dictionaryName, TCustomQuery &choices,
                   const QString &captionSuffix, bool &cancelled, bool &remember, QString &chosen);
