#include "library/geometry/figures/shapes/ShapeFigure.h"

#include "platform/base/Exception.h"
#include "platform/com/streams/MemoryStream.h"

QString TShapeFigure::GetTypeName() const
{
    return ShapeTypeName(GetShapeType());
}

void TShapeFigure::Assign(TFigure *Source)
{
    auto *source = dynamic_cast<TShapeFigure *>(Source);
    if (!source)
        return;
    CheckEditable();
    // Shapes of other types are copied once the shape conversion is at hand.
    if (source->GetShapeType() != GetShapeType())
        throw Exception(QStringLiteral("Нельзя скопировать параметры из фигуры другого типа"));
    TFigureUpdate update(*this, QStringLiteral("Копирование параметров фигуры"));
    TMemoryStream stream;
    source->SaveToStream(stream);
    stream.SetPosition(0);
    LoadFromStream(stream);
}

TModelRect TShapeNonpoint::GetBounds()
{
    if (!TestCacheFlag(0)) {
        SetCacheFlag(0);
        bounds = ComputeBounds();
    }
    return bounds;
}
