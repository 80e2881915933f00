/*
 * Throws the two graphics exceptions with fixed Russian messages, one naming the missing resource.
 */
#include "platform/ui/drawing/GraphicErrors.h"

void RaiseInvalidBitmap()
{
    throw EInvalidGraphic(QStringLiteral("Недопустимый точечный рисунок"));
}

void RaiseResourceNotFound(const QString &name)
{
    throw EResNotFound(QStringLiteral("Ресурс %1 не найден").arg(name));
}
