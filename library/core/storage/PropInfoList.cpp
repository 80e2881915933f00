/*
 * Sorts Qt properties by the way they are written as text, and collects the readable ones of an
 * object, inherited ones included. Pointers from Find lead into the list and last only as long as
 * it does.
 */
#include "library/core/storage/PropInfoList.h"

#include <QObject>

TPropKind PropKind(const QMetaProperty &property)
{
    // Qt counts a flag type as an enumeration type too, so flags have to be tested first.
    if (property.isFlagType())
        return pkSet;
    if (property.isEnumType())
        return pkEnumeration;
    const QMetaType type = property.metaType();
    if (type.flags().testFlag(QMetaType::PointerToQObject))
        return pkClass;
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return pkInteger;
    case QMetaType::QChar:
        return pkChar;
    case QMetaType::Bool:
        return pkEnumeration;
    case QMetaType::Float:
    case QMetaType::Double:
        return pkFloat;
    case QMetaType::QString:
        return pkString;
    case QMetaType::QFont:
        return pkClass;
    default:
        break;
    }
    // long double has no built-in type id to use as a case label.
    if (type == QMetaType::fromType<long double>())
        return pkFloat;
    return pkOther;
}

TPropInfoList::TPropInfoList(const QObject *object)
{
    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i)
        if (meta->property(i).isReadable())
            items.append(meta->property(i));
}

const QMetaProperty *TPropInfoList::Find(const QString &name) const
{
    for (const QMetaProperty &item : items)
        if (QLatin1String(item.name()) == name)
            return &item;
    return nullptr;
}
