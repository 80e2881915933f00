#pragma once

#include "import/dictionaries/DictionaryLookup.h"

#include <QSet>

class TADOConnection;

// The import's dictionary lookup with the operator always adding missing values, so that no
// dialog opens in a test. Values listed as refused raise, as a dictionary that does not take
// a value would.
class TTestDictionaryLookup : public IDictionaryLookup
{
public:
    explicit TTestDictionaryLookup(TADOConnection &connection);

    int LookupDictionaryKey(const QString &value, const QString &table, const QString &keyField,
                            const QString &nameField, const TInsertFieldsCallback &insertCallback = {},
                            const QString &filter = {}, const std::shared_ptr<IRoadObject> &object = {},
                            const QString &sourceFilter = {}, const QString &captionSuffix = {}) override;

    QSet<QString> Refused;

private:
    TADOConnection &connection;
};
