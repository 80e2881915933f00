#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

class IRoadObject;

// Adds the columns and values that a new dictionary row needs beside its name: called with
// the columns and values so far, the source value, the target object the value belongs to and
// a source condition that narrows the callback's own source lookups.
using TInsertFieldsCallback =
    std::function<void(QStringList &columns, QVector<QVariant> &values, const QString &sourceValue,
                       const std::shared_ptr<IRoadObject> &object, const QString &sourceFilter)>;

// Turns a source word into the key of a row of a target dictionary: by exact name, else by a
// stored substitution, else by the operator's choice, else by adding a new row. Filter is a
// condition built from integer keys that begins with " AND" (or is empty).
class IDictionaryLookup
{
public:
    virtual ~IDictionaryLookup() = default;

    virtual int LookupDictionaryKey(const QString &value, const QString &table,
                                    const QString &keyField, const QString &nameField,
                                    const TInsertFieldsCallback &insertCallback = {},
                                    const QString &filter = {},
                                    const std::shared_ptr<IRoadObject> &object = {},
                                    const QString &sourceFilter = {},
                                    const QString &captionSuffix = {}) = 0;
};
