#pragma once

#include <QString>

// The clipboard format under which shape figures are copied and pasted.
inline QString ShapeFiguresClipboardFormat()
{
    return QStringLiteral("Corvanith Shape Figures");
}
