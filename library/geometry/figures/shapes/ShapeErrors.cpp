/*
 * Throws a plain Exception with a fixed message for each kind of refusal, so callers share one
 * wording and need no code after the call, as none of these functions returns.
 */
#include "library/geometry/figures/shapes/ShapeErrors.h"

void RaiseBadPointIndex()
{
    throw Exception(QStringLiteral("Недопустимый номер точки"));
}

void RaiseBadPartIndex()
{
    throw Exception(QStringLiteral("Недопустимый номер контура"));
}

void RaiseBadPointCount()
{
    throw Exception(QStringLiteral("Недопустимое число точек"));
}

void RaiseMeasureCountMismatch()
{
    throw Exception(QStringLiteral("Количество точек и соответствующих им мер различно"));
}

void RaiseHeightCountMismatch()
{
    throw Exception(
        QStringLiteral("Количество точек и соответствующих им высотных отметок различно"));
}
