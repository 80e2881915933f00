#pragma once

#include "library/geometry/transform/CoordinateTransformer.h"

#include <QJSValue>
#include <QObject>

// A script function where a twin takes a coordinate transformer: the function gets X and Y
// and answers the new point as [X, Y] or {X, Y}. A function that throws fails the
// transformation with its message; an answer of another kind gives the failure code.
class TScriptTransformer : public QObject, public ICoordinateTransformer
{
    Q_OBJECT

public:
    explicit TScriptTransformer(QJSValue Function);

    std::int32_t Transform(double x, double y, double &resultX, double &resultY) override;

private:
    QJSValue function;
};
