#pragma once

#include "import/dictionaries/DictionaryLookup.h"

class TADOConnection;

// The key of the row of the dictionary table whose name column holds the value: by exact
// name, else through a stored or chosen substitution, else a new row (with the columns the
// insert callback adds) whose key the insert gives back. An empty value stands for
// "неизвестно". Filter is a condition of integer keys beginning with " AND" (or empty);
// object and sourceFilter only go to the callback, captionSuffix to the substitution dialog.
// Database errors propagate.
int GetDictionaryKey(TADOConnection &connection, const QString &value, const QString &table,
                     const QString &keyField, const QString &nameField,
                     const TInsertFieldsCallback &insertCallback = {}, const QString &filter = {},
                     const std::shared_ptr<IRoadObject> &object = {},
                     const QString &sourceFilter = {}, const QString &captionSuffix = {});

// The substitution step: the stored substitution of the value under the filter, else the
// operator's choice among the dictionary's names (stored when the operator asks for it).
// True with the key when the chosen name is in the dictionary. chosenName is the name the
// substitution gave, empty when none did (the operator added, cancelled or closed the dialog).
bool FindSinonim(TADOConnection &connection, const QString &value, const QString &table,
                 const QString &keyField, const QString &nameField, int &key, const QString &filter,
                 const QString &captionSuffix, QString &chosenName);

// The dictionary lookup of the import, on a target connection: the data module's unless one
// is given.
class TTargetDictionaryLookup : public IDictionaryLookup
{
public:
    TTargetDictionaryLookup() = default;
    explicit TTargetDictionaryLookup(TADOConnection &connection) : connection(&connection) {}

    int LookupDictionaryKey(const QString &value, const QString &table, const QString &keyField,
                            const QString &nameField, const TInsertFieldsCallback &insertCallback,
                            const QString &filter, const std::shared_ptr<IRoadObject> &object,
                            const QString &sourceFilter, const QString &captionSuffix) override;

private:
    TADOConnection &Connection() const;

    TADOConnection *connection = nullptr;
};
