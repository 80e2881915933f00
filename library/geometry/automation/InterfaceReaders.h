#pragma once

#include "library/core/geometry/GeometryTypes.h"
#include "platform/base/Types.h"

#include <QObject>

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
