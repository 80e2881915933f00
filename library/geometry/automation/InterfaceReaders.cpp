/*
 * Reads values out of client objects known only as QObject, using Qt's meta-object system instead
 * of a shared C++ type. The point and rectangle readers go through IntegerAt or DoubleAt to
 * CallOwnMethod, which finds a getter by position, checks it, invokes it and turns a reported
 * failure into an exception. Transformers take another path: TransformerFromInterface uses a
 * native one directly or wraps the object in a ClientTransformer. The order in which a client
 * class declares its methods is therefore part of the contract.
 */
#include "library/geometry/automation/InterfaceReaders.h"

#include "library/geometry/transform/CoordinateTransformer.h"
#include "platform/base/Exception.h"

#include <QMetaMethod>
#include <QPointer>
#include <QVariant>

namespace {

[[noreturn]] void Unavailable()
{
    throw Exception(QStringLiteral("COM-объект недоступен"));
}

// Must come before the first getter call, since CallOwnMethod dereferences the object at once.
void RequireObject(QObject *object)
{
    if (!object)
        Unavailable();
}

// Calls the object's own method at Position (1-based, among the methods its class declares)
// taking no arguments, and answers its result.
QVariant CallOwnMethod(QObject *object, int Position)
{
    const QMetaObject *meta = object->metaObject();
    // The offset skips inherited methods: with an offset of 5, Position 3 gives index 7. Methods
    // count from the most derived class, so a subclass that merely inherits the getters does not
    // qualify.
    const int index = meta->methodOffset() + Position - 1;
    if (Position < 1 || index >= meta->methodCount())
        Unavailable();
    const QMetaMethod method = meta->method(index);
    // A getter takes no arguments and must return something, or there would be no storage to
    // receive the result.
    if (method.parameterCount() != 0 || method.returnMetaType().id() == QMetaType::Void)
        Unavailable();
    // Builds a default value of the return type, whose storage the call then fills in place.
    QVariant result(method.returnMetaType(), nullptr);
    // A direct connection runs the method before invoke returns, so the result can be read right
    // after it.
    if (!method.invoke(object, Qt::DirectConnection,
                       QGenericReturnArgument(method.typeName(), result.data())))
        Unavailable();
    // Twins report a failed call through their Failed and ErrorMessage properties.
    if (object->property("Failed").toBool())
        throw Exception(object->property("ErrorMessage").toString());
    return result;
}

double DoubleAt(QObject *object, int Position)
{
    // Without the flag, a result that is no number would silently become 0.
    bool ok = false;
    const double value = CallOwnMethod(object, Position).toDouble(&ok);
    if (!ok)
        Unavailable();
    return value;
}

std::int32_t IntegerAt(QObject *object, int Position)
{
    bool ok = false;
    const int value = CallOwnMethod(object, Position).toInt(&ok);
    if (!ok)
        Unavailable();
    return value;
}

TDoublePoint DoublePointFrom(QObject *Point)
{
    RequireObject(Point);
    return {DoubleAt(Point, 1), DoubleAt(Point, 3)};
}

// A client object's transformation: its first own method, taking X and Y and the addresses of
// the results, answering the result code.
class ClientTransformer : public ICoordinateTransformer
{
public:
    // Expects a non-null object. The signature is checked once here, so an unsuitable object is
    // refused before any point is transformed.
    explicit ClientTransformer(QObject *object) : object(object)
    {
        const QMetaObject *meta = object->metaObject();
        if (meta->methodCount() <= meta->methodOffset())
            Unavailable();
        method = meta->method(meta->methodOffset());
        const QMetaType doubleType = QMetaType::fromType<double>();
        const QMetaType addressType = QMetaType::fromType<double *>();
        if (method.parameterCount() != 4 || method.parameterMetaType(0) != doubleType ||
            method.parameterMetaType(1) != doubleType || method.parameterMetaType(2) != addressType ||
            method.parameterMetaType(3) != addressType || method.returnMetaType() != QMetaType::fromType<int>())
            Unavailable();
    }

    std::int32_t Transform(double x, double y, double &resultX, double &resultY) override
    {
        if (!object)
            Unavailable();
        int code = 0;
        // The client writes through these addresses straight into the caller's variables.
        double *toX = &resultX, *toY = &resultY;
        if (!method.invoke(object, Qt::DirectConnection, Q_RETURN_ARG(int, code), Q_ARG(double, x),
                           Q_ARG(double, y), Q_ARG(double *, toX), Q_ARG(double *, toY)))
            Unavailable();
        // The client's code is handed on uninterpreted; the caller has to judge it.
        return code;
    }

private:
    // Clears itself when the object is destroyed, which lets Transform raise an error instead of
    // calling into freed memory.
    QPointer<QObject> object;
    QMetaMethod method;
};

} // namespace

std::shared_ptr<ICoordinateTransformer> TransformerFromInterface(QObject *Transformer)
{
    if (!Transformer)
        return nullptr;
    // The aliasing pointer is non-null yet has a use count of 0 and deletes nothing, so the result
    // must not be used after Transformer is destroyed.
    if (auto *own = dynamic_cast<ICoordinateTransformer *>(Transformer))
        return std::shared_ptr<ICoordinateTransformer>(std::shared_ptr<void>(), own); // not owned: lives with its client
    return std::make_shared<ClientTransformer>(Transformer);
}

TPoint PointFromInterface(QObject *Point)
{
    RequireObject(Point);
    return {IntegerAt(Point, 1), IntegerAt(Point, 3)};
}

TFlatPoint FlatPointFromInterface(QObject *Point)
{
    return DoublePointFrom(Point);
}

TModelPoint ModelPointFromInterface(QObject *Point)
{
    return DoublePointFrom(Point);
}

TRect RectFromInterface(QObject *Rect)
{
    RequireObject(Rect);
    // The order differs from FlatRectFromInterface: getters answering 10, 20, 30, 40 give Top 20
    // and Right 30 here, but Right 20 and Bottom 30 there.
    TRect result;
    result.Left = IntegerAt(Rect, 1);
    result.Top = IntegerAt(Rect, 3);
    result.Right = IntegerAt(Rect, 5);
    result.Bottom = IntegerAt(Rect, 7);
    return result;
}

TFlatRect FlatRectFromInterface(QObject *Rect)
{
    RequireObject(Rect);
    TFlatRect result;
    result.Left = DoubleAt(Rect, 1);
    result.Right = DoubleAt(Rect, 3);
    result.Bottom = DoubleAt(Rect, 5);
    result.Top = DoubleAt(Rect, 7);
    return result;
}
