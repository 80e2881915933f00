#pragma once

#include <QByteArray>
#include <QList>

// The stored set of checked object-type ids: 32 bytes, id n being bit n mod 8 of byte n div 8.
// Ids outside 0..255 are not stored.
QByteArray EncodeCheckedObjects(const QList<int> &checkedIds);
// Whether the id is in a stored set; a set shorter than 32 bytes lacks the missing ids.
bool CheckedObjectsContain(const QByteArray &set, int id);
