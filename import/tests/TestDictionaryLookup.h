#pragma once

#include "import/DictionaryLookup.h"

#include <QSet>

class TADOConnection;

// A dictionary lookup without substitutions or dialogs: the key of the row of that name
// within the filter, else a new row completed by the insert callback. Values listed as
// refused raise, as a dictionary that does not take a value would.
class TTestDictionaryLookup : public IDictionaryLookup
{
public:
    explicit TTestDictionaryLookup(TADOConnection &connection) : connection(connection) {}

    int LookupDictionaryKey(const QString &value, const QString &table, const QString &keyField,
                            const QString &nameField, const TInsertFieldsCallback &insertCallback = {},
                            const QString &filter = {}, const std::shared_ptr<IRoadObject> &object = {},
                            const QString &sourceFilter = {}, const QString &captionSuffix = {}) override;

    QSet<QString> Refused;

private:
    TADOConnection &connection;
};
