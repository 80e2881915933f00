#pragma once

#include <QList>
#include <QMetaProperty>
#include <QString>

class QObject;

// How a published property is turned into text.
enum TPropKind {
    pkInteger,     // int and the smaller integer types
    pkChar,        // QChar
    pkEnumeration, // Q_ENUM properties and bool (False, True)
    pkFloat,       // float, double, long double
    pkString,      // QString
    pkSet,         // Q_FLAG properties
    pkClass,       // QObject pointers, and QFont through its class properties
    pkOther        // everything else: skipped
};

TPropKind PropKind(const QMetaProperty &property);

// The published (readable) properties of one object.
class TPropInfoList
{
public:
    explicit TPropInfoList(const QObject *object);

    int Count() const { return static_cast<int>(items.size()); }
    const QMetaProperty &Items(int index) const { return items[index]; }
    // The property of exactly this name, case included; nullptr when there is none.
    const QMetaProperty *Find(const QString &name) const;

private:
    QList<QMetaProperty> items;
};
