#pragma once

#include "platform/base/Exception.h"

// The refusals of shape operations (plain exceptions).
[[noreturn]] void RaiseBadPointIndex();      // "Недопустимый номер точки"
[[noreturn]] void RaiseBadPartIndex();       // "Недопустимый номер контура"
[[noreturn]] void RaiseBadPointCount();      // "Недопустимое число точек"
[[noreturn]] void RaiseMeasureCountMismatch(); // "Количество точек и соответствующих им мер различно"
[[noreturn]] void RaiseHeightCountMismatch();  // "... высотных отметок различно"
