/*
 * Converts values between scripts and native members through a table keyed by meta-type id. An
 * argument goes through the FromScript function that FindScriptConversion supplies, which writes
 * into storage provided by the caller; a result goes through NativeToScript, which falls back to
 * an address or to the engine when the table has no way out for the type. Objects made from plain
 * script values are handed over as raw pointers, and the call scope owns them until the call is
 * over. The table starts with the standard entries and grows by registration and by the first
 * lookup of a shared twin type.
 */
#include "library/toolbars/macros/ScriptConversions.h"

#include "library/geometry/automation/PointObjects.h"
#include "library/geometry/automation/RectObjects.h"
#include "library/toolbars/macros/ScriptModeEvents.h"
#include "library/toolbars/macros/ScriptTransformer.h"
#include "library/toolbars/macros/ScriptTwins.h"
#include "platform/com/SafeArray.h"

#include <QDateTime>
#include <QJSEngine>
#include <QPoint>
#include <QVariant>

#include <cmath>
#include <unordered_map>

namespace {

// Nothing checks the cast: the storage must hold exactly the type under which the conversion is
// entered in the table.
template <typename T>
T &As(void *argument)
{
    return *static_cast<T *>(argument);
}

// NaN and the infinities do not count as numbers, so the conversions that use this test refuse
// them.
bool IsNumber(const QJSValue &value)
{
    return value.isNumber() && std::isfinite(value.toNumber());
}

// A missing property reads as undefined and fails the test; further properties do no harm.
bool HasNumbers(const QJSValue &value, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        if (!IsNumber(value.property(QString::fromLatin1(name))))
            return false;
    return true;
}

// Goes through Object.keys, which lists an object's own enumerable properties, so methods that
// come only from a prototype, as those of a script class do, are not found.
bool HasFunction(QJSEngine &engine, const QJSValue &value)
{
    QJSValue keys = engine.globalObject().property(QStringLiteral("Object")).property(QStringLiteral("keys"));
    const QJSValue names = keys.call({value});
    const int count = names.property(QStringLiteral("length")).toInt();
    for (int i = 0; i < count; ++i)
        if (value.property(names.property(quint32(i)).toString()).isCallable())
            return true;
    return false;
}

// An object argument: nothing for null, the object behind a script object, a point or
// rectangle value object for a plain {X, Y} or {Left, Top, Right, Bottom}, a coordinate
// transformer for a function, an event sink for an object with methods.
bool ObjectFromScript(TScriptTwins &twins, const QJSValue &value, void *argument, TScriptCallScope &scope)
{
    QObject *&object = As<QObject *>(argument);
    if (value.isNull() || value.isUndefined()) {
        object = nullptr;
    } else if (value.isQObject()) {
        object = TScriptTwins::ObjectOf(value);
    } else if (value.isCallable()) {
        // A function is an object to the engine as well, so this test has to come before those for
        // plain objects.
        auto transformer = std::make_shared<TScriptTransformer>(value);
        // The argument is a bare pointer; without this entry the transformer would be destroyed at
        // the end of the block, before the member runs.
        scope.Kept.push_back(transformer);
        object = transformer.get();
    } else if (!value.isObject() || value.isArray()) {
        return false;
    } else if (HasNumbers(value, {"X", "Y"})) {
        // The coordinates are tested before the methods, so {X: 1, Y: 2, Move: f} becomes a point
        // and its function is not used.
        auto point = CreateFlatPointObject(
            {value.property(QStringLiteral("X")).toNumber(), value.property(QStringLiteral("Y")).toNumber()}, 0);
        scope.Kept.push_back(point);
        object = point.get();
    } else if (HasNumbers(value, {"Left", "Top", "Right", "Bottom"})) {
        TFlatRect rect;
        rect.Left = value.property(QStringLiteral("Left")).toNumber();
        rect.Top = value.property(QStringLiteral("Top")).toNumber();
        rect.Right = value.property(QStringLiteral("Right")).toNumber();
        rect.Bottom = value.property(QStringLiteral("Bottom")).toNumber();
        auto made = CreateFlatRectObject(rect, 0);
        scope.Kept.push_back(made);
        object = made.get();
    } else if (HasFunction(twins.Engine(), value)) {
        // The sink is not put into Kept, so unlike the objects made above it does not depend on
        // this call's scope.
        object = twins.EventSinkFor(value);
    } else {
        return false;
    }
    return true;
}

// A safe array of Variants from an array of numbers, texts and Booleans.
bool SafeArrayFromScript(TScriptTwins &, const QJSValue &value, void *argument, TScriptCallScope &scope)
{
    const TSafeArray *&array = As<const TSafeArray *>(argument);
    if (value.isNull() || value.isUndefined()) {
        // Null is a valid argument here and reaches the member as a null pointer.
        array = nullptr;
        return true;
    }
    if (!value.isArray())
        return false;
    std::vector<Variant> items;
    const int count = value.property(QStringLiteral("length")).toInt();
    // One element of another kind, such as null, NaN or a nested array, refuses the whole array;
    // the argument has not been written by then.
    for (int i = 0; i < count; ++i) {
        const QJSValue item = value.property(quint32(i));
        // toInt() wraps to 32 bits, so comparing back finds both fractions and large numbers: 3.0
        // becomes Integer 3, while 2.5 gives 2 and 3000000000 gives -1294967296, and both go on as
        // Double.
        if (IsNumber(item) && item.toNumber() == double(item.toInt()))
            items.push_back(Variant::Integer(item.toInt())); // whole numbers for arrays of integers
        else if (IsNumber(item))
            items.push_back(Variant::Double(item.toNumber()));
        else if (item.isBool())
            items.push_back(Variant::Boolean(item.toBool()));
        else if (item.isString())
            items.push_back(Variant::OleStr(item.toString()));
        else
            return false;
    }
    auto made = std::make_shared<TSafeArray>(TSafeArray::Vector(items));
    // Keeps the array alive for the call, since the argument receives only its address.
    scope.Kept.push_back(made);
    array = made.get();
    return true;
}

// A value that a script passes as a number, text or Boolean and gets back as one.
template <typename T>
TScriptConversion ScalarConversion(bool (*accepts)(const QJSValue &), T (*read)(const QJSValue &), const QString &expected)
{
    // The test runs before the read, so a value of the wrong kind leaves the argument untouched.
    // Both are plain function pointers, which means that the lambdas passed in cannot capture
    // anything.
    return {[accepts, read](TScriptTwins &, const QJSValue &value, void *argument, TScriptCallScope &) {
                if (!accepts(value))
                    return false;
                As<T>(argument) = read(value);
                return true;
            },
            [](TScriptTwins &, const void *value) { return QJSValue(*static_cast<const T *>(value)); }, expected};
}

// A value of any kind (a field's or a parameter's): null for null, a number, text, Boolean,
// Date for a date-time, ArrayBuffer for bytes, and an array for a list; the other way round
// likewise.
bool VariantFromScript(TScriptTwins &twins, const QJSValue &value, void *argument, TScriptCallScope &scope)
{
    QVariant &variant = As<QVariant>(argument);
    if (value.isNull() || value.isUndefined()) {
        variant = QVariant();
    } else if (value.isBool()) {
        variant = value.toBool();
    } else if (IsNumber(value)) {
        const double number = value.toNumber();
        // Whole numbers within the range of int are stored as int, the rest as double: 7 as an
        // int, 7.5 and 3000000000 as doubles.
        variant = number == double(value.toInt()) ? QVariant(value.toInt()) : QVariant(number);
    } else if (value.isString()) {
        variant = value.toString();
    } else if (value.isDate()) {
        variant = value.toDateTime();
    } else if (value.isArray()) {
        QVariantList items;
        const int count = value.property(QStringLiteral("length")).toInt();
        for (int i = 0; i < count; ++i) {
            QVariant item;
            // Elements convert by the same rules, nested lists included, and a single refused one
            // refuses the list.
            if (!VariantFromScript(twins, value.property(quint32(i)), &item, scope))
                return false;
            items.append(item);
        }
        variant = items;
    } else if (const QVariant bytes = value.toVariant(); bytes.typeId() == QMetaType::QByteArray) {
        // An ArrayBuffer is recognised by what the engine turns it into, a QByteArray.
        variant = bytes;
    } else {
        // Plain objects, functions and non-finite numbers end up here.
        return false;
    }
    return true;
}

QJSValue VariantToScript(TScriptTwins &twins, const void *value)
{
    const QVariant &variant = *static_cast<const QVariant *>(value);
    // Has to come first: an empty variant has no valid type by which a conversion could be looked
    // up.
    if (variant.isNull())
        return QJSValue(QJSValue::NullValue);
    if (variant.typeId() == QMetaType::QVariantList) {
        const QVariantList items = variant.toList();
        // Built here element by element, so that each goes through the table instead of the
        // engine's own list conversion.
        QJSValue array = twins.Engine().newArray(quint32(items.size()));
        for (int i = 0; i < items.size(); ++i)
            array.setProperty(quint32(i), VariantToScript(twins, &items[i]));
        return array;
    }
    // Goes by the type held inside, so a QString uses its table entry, while a QDateTime, which
    // has no standard entry, is left to the engine.
    return NativeToScript(twins, variant.metaType(), variant.constData());
}

const QMetaType SharedObjectType = QMetaType::fromType<std::shared_ptr<QObject>>();

// A twin that a member takes or gives as a shared pointer of its own class, which the
// meta-type system converts to and from a shared QObject (SharedTwinTypes.h). A script object
// of another class is a wrong argument.
bool IsSharedTwinType(QMetaType type)
{
    // Both directions are needed, as SharedTwinConversion converts there and back. The shared
    // QObject itself is left out because it has its own entry.
    return type != SharedObjectType && QMetaType::canConvert(type, SharedObjectType) &&
           QMetaType::canConvert(SharedObjectType, type);
}

TScriptConversion SharedTwinConversion(QMetaType type)
{
    return {[type](TScriptTwins &, const QJSValue &value, void *argument, TScriptCallScope &) {
                std::shared_ptr<QObject> object = TScriptTwins::SharedObjectOf(value);
                // Null and undefined are accepted without writing, so the argument keeps the value
                // its storage already had; anything else without a shared object is refused.
                if (!object)
                    return value.isNull() || value.isUndefined();
                std::shared_ptr<QObject> back;
                // A conversion may report success and still give an empty pointer when the object
                // is of another class. Converting back reveals this: back is then empty and the
                // argument is refused.
                return QMetaType::convert(SharedObjectType, &object, type, argument) &&
                       QMetaType::convert(type, argument, SharedObjectType, &back) && back;
            },
            [type](TScriptTwins &twins, const void *value) {
                std::shared_ptr<QObject> object;
                QMetaType::convert(type, value, SharedObjectType, &object);
                return twins.ToScript(object);
            },
            QStringLiteral("объект")};
}

using TConversionTable = std::unordered_map<int, TScriptConversion>;

// Takes the id as an int, so that built-in enumerators and ids obtained from fromType() can both
// be passed.
void Enter(TConversionTable &conversions, int type, TScriptConversion conversion)
{
    conversions.insert_or_assign(type, std::move(conversion));
}

TConversionTable StandardConversions()
{
    TConversionTable conversions;
    // Shared by Int and Bool, which take each other's values: true passed as an integer gives -1,
    // and 2 passed as a Boolean gives true. Double and QString accept their own kind only.
    const auto numberOrBoolean = [](const QJSValue &value) { return value.isBool() || IsNumber(value); };
    // Booleans cross as WordBool.
    Enter(conversions, QMetaType::Int,
          ScalarConversion<int>(numberOrBoolean, IntegerOfScriptValue, QStringLiteral("число")));
    Enter(conversions, QMetaType::Double,
                       ScalarConversion<double>(IsNumber, [](const QJSValue &value) { return value.toNumber(); },
                                                QStringLiteral("число")));
    Enter(conversions, QMetaType::Bool,
                       ScalarConversion<bool>(numberOrBoolean, [](const QJSValue &value) { return value.toBool(); },
                                              QStringLiteral("логическое значение")));
    Enter(conversions, QMetaType::QString, ScalarConversion<QString>(
                                               [](const QJSValue &value) { return value.isString(); },
                                               [](const QJSValue &value) { return value.toString(); },
                                               QStringLiteral("строка")));
    // One way only: a point is given to a script as a new {X, Y} object, and the empty FromScript
    // says that it is not taken back as an argument.
    Enter(conversions, QMetaType::QPoint, {{},
                                           [](TScriptTwins &twins, const void *value) {
                                               const QPoint &point = *static_cast<const QPoint *>(value);
                                               QJSValue made = twins.Engine().newObject();
                                               made.setProperty(QStringLiteral("X"), point.x());
                                               made.setProperty(QStringLiteral("Y"), point.y());
                                               return made;
                                           },
                                           {}});
    Enter(conversions, QMetaType::QObjectStar,
                       {ObjectFromScript,
                        [](TScriptTwins &twins, const void *value) {
                            return twins.ToScript(*static_cast<QObject *const *>(value));
                        },
                        QStringLiteral("объект")});
    // Hands over shared ownership, unlike the bare QObject pointer above. A script object that has
    // no shared pointer behind it is refused.
    Enter(conversions, QMetaType::fromType<std::shared_ptr<QObject>>().id(),
                       {[](TScriptTwins &, const QJSValue &value, void *argument, TScriptCallScope &) {
                            auto &shared = As<std::shared_ptr<QObject>>(argument);
                            shared = TScriptTwins::SharedObjectOf(value);
                            return shared || value.isNull() || value.isUndefined();
                        },
                        [](TScriptTwins &twins, const void *value) {
                            return twins.ToScript(*static_cast<const std::shared_ptr<QObject> *>(value));
                        },
                        QStringLiteral("объект")});
    // Taken from scripts only. Without a ToScript, NativeToScript goes on to its pointer branch
    // and gives such a value as an address.
    Enter(conversions, QMetaType::fromType<const TSafeArray *>().id(),
                       {SafeArrayFromScript, {}, QStringLiteral("массив чисел")});
    Enter(conversions, QMetaType::fromType<std::shared_ptr<IContainerModeEvents>>().id(), ModeEventsConversion());
    Enter(conversions, QMetaType::QVariant, {VariantFromScript, VariantToScript, QStringLiteral("значение")});
    return conversions;
}

// Node-based, so that a conversion stays where it is while another is entered.
TConversionTable &Conversions()
{
    // Built on first use, so the standard entries are in place before any registration and cannot
    // overwrite one.
    static TConversionTable conversions = StandardConversions();
    return conversions;
}

} // namespace

void RegisterScriptConversion(QMetaType Type, TScriptConversion Conversion)
{
    // Replacing assigns into the existing node, so a pointer obtained earlier from
    // FindScriptConversion stays valid and sees the new conversion.
    Conversions().insert_or_assign(Type.id(), std::move(Conversion));
}

const TScriptConversion *FindScriptConversion(QMetaType Type)
{
    auto found = Conversions().find(Type.id());
    // Reached only without an entry, so a registered conversion takes precedence over the
    // generated one. The generated one is stored, and later lookups find it directly.
    if (found == Conversions().end() && IsSharedTwinType(Type))
        found = Conversions().emplace(Type.id(), SharedTwinConversion(Type)).first;
    return found == Conversions().end() ? nullptr : &found->second;
}

QJSValue NativeToScript(TScriptTwins &Twins, QMetaType Type, const void *Value)
{
    // An entry may lack ToScript; such a type is treated below as if it had no conversion.
    if (const TScriptConversion *conversion = FindScriptConversion(Type); conversion && conversion->ToScript)
        return conversion->ToScript(Twins, Value);
    // An address handed out for native clients is a key to a script: null or a number.
    if (Type.flags().testFlag(QMetaType::IsPointer) && !Type.flags().testFlag(QMetaType::PointerToQObject)) {
        // A double holds whole numbers exactly up to 2^53. Pointers to QObject classes do not come
        // here but go to the engine, which can wrap them.
        const auto address = quintptr(*static_cast<const void *const *>(Value));
        return address ? QJSValue(double(address)) : QJSValue(QJSValue::NullValue);
    }
    return Twins.Engine().toScriptValue(QVariant(Type, Value));
}

int IntegerOfScriptValue(const QJSValue &Value)
{
    // toInt() drops the fraction, so 2.7 gives 2 and -2.7 gives -2; text that is not a number
    // gives 0.
    return Value.isBool() ? (Value.toBool() ? -1 : 0) : Value.toInt();
}

// Compares exact pointer types, so const int * does not count as an out argument and gives the
// invalid type.
QMetaType OutArgumentType(QMetaType Type)
{
    if (Type == QMetaType::fromType<int *>())
        return QMetaType::fromType<int>();
    if (Type == QMetaType::fromType<double *>())
        return QMetaType::fromType<double>();
    if (Type == QMetaType::fromType<QString *>())
        return QMetaType::fromType<QString>();
    if (Type == QMetaType::fromType<bool *>())
        return QMetaType::fromType<bool>();
    return {};
}
