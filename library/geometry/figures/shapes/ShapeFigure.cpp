#include "library/geometry/figures/shapes/ShapeFigure.h"

#include "library/geometry/figures/conversion/ShapeConversion.h"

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
    // A shape of another kind is first converted to this kind; the converted copy carries no
    // flags, so the shape comes out visible.
    std::unique_ptr<TShapeFigure> converted;
    if (source->GetShapeType() != GetShapeType()) {
        converted = ConvertShape(source, GetShapeType());
        source = converted.get();
    }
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
