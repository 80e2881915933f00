/*
 * Raises the clipboard format error with a single fixed text.
 */
#include "library/data/documents/DataLayerErrors.h"

void RaiseBadClipboardFormat()
{
    throw EDataLayerError(QStringLiteral("Неверный формат буфера обмена"));
}
