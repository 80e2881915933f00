#pragma once

#include <QString>
#include <QVector>

// One item of the wizard's object-type list: its caption (a leading "-" is part of it) and the
// section id of the import of one title.
struct TObjectTypeItem
{
    QString Caption;
    int Id = 0;
};

// The object types the wizard offers, in the order of the list.
const QVector<TObjectTypeItem> &ObjectTypeItems();
