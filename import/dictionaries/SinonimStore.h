#pragma once

#include <QString>
#include <optional>

class TADOConnection;

// The substitutions stored in the target database: "Синонимы" rows naming the dictionary
// value ("Наименование") that replaces a source text ("Синоним") in one dictionary, the
// dictionary registered by its table's name in "Справочник_справочников". Names and texts
// compare exactly, whatever the back-end's collation.

// The dictionary value stored for the source text in the dictionary table, if any.
std::optional<QString> FindStoredSinonim(TADOConnection &connection, const QString &table,
                                         const QString &sinonim);

// Stores the substitution: registers the dictionary unless it is, and adds the row unless the
// dictionary already has one for the source text.
void StoreSinonim(TADOConnection &connection, const QString &table, const QString &sinonim,
                  const QString &name);
