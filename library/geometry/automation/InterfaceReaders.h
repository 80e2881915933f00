#pragma once

#include "library/core/geometry/GeometryTypes.h"
#include "platform/base/Types.h"

#include <QObject>

#include <memory>

class ICoordinateTransformer;

// Read a client's point or rectangle interface back into a value. Any object implementing the
// interface will do: the getters are called by their place among the object's own methods.
// A nil object, or one without those getters, raises "COM-объект недоступен"; a getter that
// fails raises its error.
TPoint PointFromInterface(QObject *Point);
TFlatPoint FlatPointFromInterface(QObject *Point);
TModelPoint ModelPointFromInterface(QObject *Point);
// An integer rectangle interface answering Left, Top, Right and Bottom at own methods 1, 3, 5, 7.
TRect RectFromInterface(QObject *Rect);
// A flat or model rectangle: Left at own method 1, Right at 3, Bottom at 5, Top at 7.
TFlatRect FlatRectFromInterface(QObject *Rect);
// A client's coordinate transformer: an in-process ICoordinateTransformer as it is, any other
// object through its one own method (X, Y, out X, out Y) answering a result code, which is
// called for every point while the object lives (afterwards "COM-объект недоступен"). Nil for
// nil. An object without such a method raises "COM-объект недоступен".
std::shared_ptr<ICoordinateTransformer> TransformerFromInterface(QObject *Transformer);
