/*
 * Adapts a transformator's two directions and an external transformer to the single-point
 * convertor interface.
 */
#include "library/geometry/transform/TransformatorConvertors.h"

#include "library/geometry/transform/CoordinateTransformator.h"

#include "platform/com/ComErrors.h"

void TModelToFlatConvertor::Convert(const TModelPoint &source, TModelPoint &destination)
{
    destination = transformator->ModelToFlat(source);
}

void TFlatToModelConvertor::Convert(const TModelPoint &source, TModelPoint &destination)
{
    destination = transformator->FlatToModel(source);
}

void TTransformerConvertor::Convert(const TModelPoint &source, TModelPoint &destination)
{
    if (!transformer) {
        destination = source;
        return;
    }
    // Working on copies allows source and destination to be the same object, and a transformer
    // that leaves its outputs unset yields the input point.
    const TModelPoint from = source;
    TModelPoint to = from;
    const std::int32_t code = transformer->Transform(from.X, from.Y, to.X, to.Y);
    // Thrown before destination is written, so a failure leaves it unchanged. The unsigned cast
    // prints -1 as FFFFFFFF.
    if (code < 0)
        throw EOleSysError(QStringLiteral("Ошибка преобразования координат: код $%1")
                               .arg(QString::number(std::uint32_t(code), 16)
                                        .toUpper()
                                        .rightJustified(8, QLatin1Char('0'))));
    destination = to;
}
