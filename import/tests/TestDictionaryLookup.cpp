/*
 * Passes each lookup on to GetDictionaryKey over the given connection, after raising for the
 * values a test has put in Refused.
 */
#include "import/tests/TestDictionaryLookup.h"

#include "import/dictionaries/AlwaysAddChoice.h"
#include "import/dictionaries/DictionaryResolution.h"
#include "platform/base/Exception.h"

TTestDictionaryLookup::TTestDictionaryLookup(TADOConnection &connection) : connection(connection)
{
    // Set through a free function and not kept in this object, so it also governs lookups made
    // outside it.
    SetAlwaysAddChoice(TAlwaysAddChoice::AlwaysAdd);
}

int TTestDictionaryLookup::LookupDictionaryKey(const QString &value, const QString &table, const QString &keyField,
                                               const QString &nameField, const TInsertFieldsCallback &insertCallback,
                                               const QString &filter, const std::shared_ptr<IRoadObject> &object,
                                               const QString &sourceFilter, const QString &captionSuffix)
{
    // Checked first, so a refused value raises before the dictionary is read or added to.
    if (Refused.contains(value))
        throw Exception(QStringLiteral("Справочник не принимает значение ") + value);
    return GetDictionaryKey(connection, value, table, keyField, nameField, insertCallback, filter, object,
                            sourceFilter, captionSuffix);
}
