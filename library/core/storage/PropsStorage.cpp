/*
 * Saves Qt properties as text and reads them back, through callbacks that take a section and an
 * item name. The entry points run over a list of components and property names; ForEachEntry sets
 * AObject and Prefix for each usable entry and calls the store or load step, which picks a text
 * form by PropKind. Class-typed properties go to a temporary nested storage with a longer prefix,
 * which treats the inner object's properties in the same way. A std::exception from one property
 * is swallowed, so the others still get their turn. Section and the callbacks must be set
 * beforehand.
 */
#include "library/core/storage/PropsStorage.h"

#include "library/core/storage/PropInfoList.h"
#include "library/core/storage/PropsStorageFont.h"
#include "platform/base/Exception.h"

#include <QHash>
#include <QMetaEnum>
#include <QRegularExpression>
#include <charconv>
#include <cstring>

namespace {

[[noreturn]] void Unreadable(const QString &text)
{
    throw EConvertError(QStringLiteral("\"%1\" не является допустимым значением").arg(text));
}

// Enumerations and sets are kept in variants of their own types; their ordinal is read and
// written through the bytes (x86-64 is little-endian).
qint64 OrdinalOf(const QVariant &value)
{
    qint64 ordinal = 0;
    // At most 8 bytes fit the ordinal; a smaller type fills the low bytes and leaves the rest
    // zero.
    std::memcpy(&ordinal, value.constData(), qMin<qsizetype>(value.metaType().sizeOf(), 8));
    const int bits = value.metaType().sizeOf() * 8;
    // Sign extension: a one-byte enumeration holding -1 reads as 255, bit 7 is set, and filling
    // the bits from 8 up gives -1 again, the value the meta-enum knows.
    if (bits < 64 && (ordinal >> (bits - 1)) & 1)
        ordinal |= ~qint64(0) << bits;
    return ordinal;
}

QVariant VariantOf(QMetaType type, qint64 ordinal)
{
    // The variant copies as many bytes as the type has, starting at the low end of the ordinal.
    return QVariant(type, &ordinal);
}

QString EnumText(const QMetaProperty &property, const QVariant &value)
{
    if (property.metaType().id() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return QLatin1String(property.enumerator().valueToKey(static_cast<int>(OrdinalOf(value))));
}

QVariant EnumValue(const QMetaProperty &property, const QString &text)
{
    if (property.metaType().id() == QMetaType::Bool) {
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        return {};
    }
    const QMetaEnum names = property.enumerator();
    for (int i = 0; i < names.keyCount(); ++i)
        if (text.compare(QLatin1String(names.key(i)), Qt::CaseInsensitive) == 0)
            return VariantOf(property.metaType(), names.value(i));
    return {};
}

// The members in ordinal order, every member of the 32 a flag type can hold.
QString SetText(const QMetaProperty &property, const QVariant &value)
{
    const QMetaEnum names = property.enumerator();
    const quint32 members = static_cast<quint32>(OrdinalOf(value));
    QStringList result;
    for (int ordinal = 0; ordinal < 32; ++ordinal) {
        const quint32 member = quint32(1) << ordinal;
        if (!(members & member))
            continue;
        // With keys A = 1 and B = 4 the value 5 has bits 0 and 2 and becomes "[A,B]". Bits without
        // a key are dropped, and a key that combines several bits is not written.
        if (const char *name = names.valueToKey(static_cast<int>(member)))
            result.append(QLatin1String(name));
    }
    return QLatin1Char('[') + result.join(QLatin1Char(',')) + QLatin1Char(']');
}

QVariant SetValue(const QMetaProperty &property, const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[ ,\\[\\]]"));
    const QMetaEnum names = property.enumerator();
    quint32 members = 0;
    // Unknown words are passed over, and a key that stands for several bits adds them all. Text
    // without words gives the empty set, which is a valid value and is written.
    for (const QString &word : text.split(separators, Qt::SkipEmptyParts)) {
        for (int i = 0; i < names.keyCount(); ++i)
            if (word.compare(QLatin1String(names.key(i)), Qt::CaseInsensitive) == 0) {
                members |= static_cast<quint32>(names.value(i));
                break;
            }
    }
    return VariantOf(property.metaType(), members);
}

// Digits of the general format: 7 for single, 15 for double, 18 for extended. The exponent is
// written as "E20" or "E-7"; the decimal separator is always ".".
template <typename Float>
QString FloatText(Float value, int digits)
{
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    if (e < 0)
        return text;
    // to_chars writes 1e-7 as "1e-07": the sign is at e + 1, and the digits "07" after it lose
    // their zero, which gives "1E-7". In "1e+20" the plus is dropped: "1E20".
    const bool negative = text.at(e + 1) == QLatin1Char('-');
    QString exponent = text.mid(e + 2);
    while (exponent.size() > 1 && exponent.startsWith(QLatin1Char('0')))
        exponent.remove(0, 1);
    return text.left(e) + QLatin1Char('E') + (negative ? QStringLiteral("-") : QString()) +
           exponent;
}

template <typename Float>
Float ParseFloat(const QString &text)
{
    const QByteArray latin = text.toLatin1();
    Float value{};
    const auto result = std::from_chars(latin.constData(), latin.constData() + latin.size(),
                                        value, std::chars_format::general);
    // The whole text has to be a number: "1,5" stops at the comma and is refused, as are an empty
    // text and a value out of range. from_chars ignores the locale, which fits the "." that
    // FloatText writes.
    if (latin.isEmpty() || result.ec != std::errc() ||
        result.ptr != latin.constData() + latin.size())
        Unreadable(text);
    return value;
}

QString FloatPropertyText(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Float:
        return FloatText(value.value<float>(), 7);
    case QMetaType::Double:
        return FloatText(value.value<double>(), 15);
    default:
        return FloatText(value.value<long double>(), 18);
    }
}

QVariant FloatValue(QMetaType type, const QString &text)
{
    switch (type.id()) {
    case QMetaType::Float:
        return QVariant::fromValue(ParseFloat<float>(text));
    case QMetaType::Double:
        return QVariant::fromValue(ParseFloat<double>(text));
    default:
        return QVariant::fromValue(ParseFloat<long double>(text));
    }
}

// The text of a property that is not class-typed.
QString PropertyText(const QObject *object, const QMetaProperty &property, TPropKind kind)
{
    const QVariant value = property.read(object);
    switch (kind) {
    case pkInteger:
        return QString::number(value.toLongLong());
    case pkChar:
        return QString(value.value<QChar>());
    case pkEnumeration:
        return EnumText(property, value);
    case pkFloat:
        return FloatPropertyText(value);
    case pkString:
        return value.toString();
    case pkSet:
        return SetText(property, value);
    case pkClass:
    case pkOther:
        break;
    }
    return {};
}

// The property's value for a text; an invalid variant leaves the property as it is.
QVariant PropertyValue(const QMetaProperty &property, TPropKind kind, const QString &text)
{
    switch (kind) {
    case pkInteger: {
        bool ok = false;
        const qlonglong value = text.toLongLong(&ok, 10);
        // Text that is no decimal integer becomes 0 and is written as such, unlike an unknown
        // enumeration name, which leaves the property alone.
        return ok ? value : 0;
    }
    case pkChar:
        return text.isEmpty() ? QVariant() : QVariant(text.at(0));
    case pkEnumeration:
        return EnumValue(property, text);
    case pkFloat:
        return FloatValue(property.metaType(), text);
    case pkString:
        return text;
    case pkSet:
        return SetValue(property, text);
    case pkClass:
    case pkOther:
        break;
    }
    return {};
}

} // namespace

QString TPropsStorage::ReadString(const QString &section, const QString &item,
                                  const QString &defaultValue)
{
    // A load needs ReadCallback: without it the answer is a null string, not defaultValue.
    return ReadCallback ? ReadCallback(section, item, defaultValue) : QString();
}

void TPropsStorage::WriteString(const QString &section, const QString &item, const QString &value)
{
    if (WriteCallback)
        WriteCallback(section, item, value);
}

QString TPropsStorage::GetItemName(const QString &propName) const
{
    return Prefix + propName;
}

std::unique_ptr<TPropsStorage> TPropsStorage::CreateStorage() const
{
    auto storage = std::make_unique<TPropsStorage>();
    storage->ReadCallback = ReadCallback;
    storage->WriteCallback = WriteCallback;
    return storage;
}

void TPropsStorage::StoreAnyProperty(const QMetaProperty &property)
{
    const TPropKind kind = PropKind(property);
    if (kind == pkOther)
        return;
    if (kind == pkClass) {
        StoreClassProperty(property);
        return;
    }
    const QString name = QLatin1String(property.name());
    WriteString(Section, GetItemName(name), PropertyText(AObject, property, kind).trimmed());
}

void TPropsStorage::LoadAnyProperty(const QMetaProperty &property)
{
    const TPropKind kind = PropKind(property);
    if (kind == pkOther)
        return;
    if (kind == pkClass) {
        LoadClassProperty(property);
        return;
    }
    const QString name = QLatin1String(property.name());
    // The text of the current value serves as the default, so that for a missing item the callback
    // can answer with what the property already holds.
    const QString text =
        ReadString(Section, GetItemName(name), PropertyText(AObject, property, kind)).trimmed();
    const QVariant value = PropertyValue(property, kind, text);
    if (value.isValid())
        property.write(AObject, value);
}

bool TPropsStorage::Handles(const QObject *object) const
{
    // Walks from this storage out to the first one. An object A whose property points to B, which
    // points back to A, would otherwise nest without end. An object reached twice side by side is
    // still handled each time.
    for (const TPropsStorage *storage = this; storage; storage = storage->outer)
        if (storage->AObject == object)
            return true;
    return false;
}

std::unique_ptr<TPropsStorage> TPropsStorage::NestedStorage(QObject *object,
                                                            const char *propName) const
{
    std::unique_ptr<TPropsStorage> storage = CreateStorage();
    storage->AObject = object;
    // Names grow by plain joining: prefix "Grid_" and property "Style" give "Grid_Style", and a
    // property "Width" inside is kept as "Grid_StyleWidth".
    storage->Prefix = Prefix + QLatin1String(propName);
    storage->Section = Section;
    // A bare pointer, so the nested storage must not outlive this one; the callers drop it at the
    // end of the statement that creates it.
    storage->outer = this;
    return storage;
}

void TPropsStorage::StoreClassProperty(const QMetaProperty &property)
{
    const QVariant value = property.read(AObject);
    if (value.metaType().id() == QMetaType::QFont) {
        // QFont is no QObject, so a local wrapper offers properties in its place; it has to
        // outlive the nested storage that points to it.
        TFontProperties font(value.value<QFont>());
        NestedStorage(&font, property.name())->StoreObjectProperties();
        return;
    }
    QObject *object = value.value<QObject *>();
    if (object && !Handles(object))
        NestedStorage(object, property.name())->StoreObjectProperties();
}

void TPropsStorage::LoadClassProperty(const QMetaProperty &property)
{
    const QVariant value = property.read(AObject);
    if (value.metaType().id() == QMetaType::QFont) {
        TFontProperties font(value.value<QFont>());
        NestedStorage(&font, property.name())->LoadObjectProperties();
        // Loading changed only the wrapper; without this write the property would keep its old
        // font.
        property.write(AObject, font.Font());
        return;
    }
    QObject *object = value.value<QObject *>();
    // Only the properties of the object already there are filled in; the pointer itself is not
    // written, and null is passed over.
    if (object && !Handles(object))
        NestedStorage(object, property.name())->LoadObjectProperties();
}

// The name of a nested object is no setting of the outer one: objectName is left out.
void TPropsStorage::StoreObjectProperties()
{
    const TPropInfoList properties(AObject);
    for (int i = 0; i < properties.Count(); ++i) {
        if (properties.Items(i).enclosingMetaObject() == &QObject::staticMetaObject)
            continue;
        try {
            StoreAnyProperty(properties.Items(i));
        } catch (const std::exception &) {
        }
    }
}

void TPropsStorage::LoadObjectProperties()
{
    const TPropInfoList properties(AObject);
    for (int i = 0; i < properties.Count(); ++i) {
        if (properties.Items(i).enclosingMetaObject() == &QObject::staticMetaObject)
            continue;
        try {
            LoadAnyProperty(properties.Items(i));
        } catch (const std::exception &) {
        }
    }
}

void TPropsStorage::ForEachEntry(const QList<TStoredProp> &entries,
                                 void (TPropsStorage::*handle)(const QMetaProperty &))
{
    // One property list per component, built at its first entry and shared by later ones, since
    // the entries may name several properties of the same component.
    QHash<QObject *, std::shared_ptr<TPropInfoList>> lists;
    for (const TStoredProp &entry : entries) {
        QObject *component = entry.Component;
        if (!component)
            continue;
        std::shared_ptr<TPropInfoList> &list = lists[component];
        if (!list)
            list = std::make_shared<TPropInfoList>(component);
        const QMetaProperty *property = list->Find(entry.Property);
        // A name the component lacks is skipped without a report, as is an entry without a
        // component.
        if (!property)
            continue;
        AObject = component;
        // A component named Edit1 and its property text give the item "Edit1_text", so components
        // in one section need distinct object names to keep their items apart. AObject and Prefix
        // keep the last handled entry's values after the loop.
        Prefix = component->objectName() + QLatin1Char('_');
        try {
            (this->*handle)(*property);
        } catch (const std::exception &) {
        }
    }
}

void TPropsStorage::StoreObjectsProps(const QList<TStoredProp> &entries)
{
    ForEachEntry(entries, &TPropsStorage::StoreAnyProperty);
}

void TPropsStorage::LoadObjectsProps(const QList<TStoredProp> &entries)
{
    ForEachEntry(entries, &TPropsStorage::LoadAnyProperty);
}
