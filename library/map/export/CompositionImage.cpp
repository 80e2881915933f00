/*
 * Turns a flat extent of the view's composition into a picture of a chosen format. The extent is
 * first converted to millimetres and then to pixels, and the format code picks the path: a
 * metafile records the drawing commands, while bitmaps and rasters are painted on a 32-bit surface
 * and then converted to the target layout. Both paths share one drawing routine, so the
 * background, origin and scale are the same for each format. The byte limit applies to the bitmap
 * path alone.
 */
#include "library/map/export/CompositionImage.h"

#include "library/core/system/ApplicationName.h"
#include "library/core/texts/LengthUnits.h"
#include "library/geometry/transform/PaintFlatTransformator.h"
#include "library/map/composition/Composition.h"
#include "library/map/export/ImageFormatCodes.h"
#include "library/map/raster/Raster.h"
#include "library/map/view/Container.h"
#include "library/map/view/ContainerTransformators.h"
#include "platform/base/Exception.h"
#include "platform/ui/drawing/Canvas.h"
#include "platform/ui/drawing/Metafile.h"
#include "platform/ui/graphics/RasterGraphics.h"

#include <QPainter>
#include <QPicture>
#include <cmath>

namespace {

constexpr std::uint8_t Millimetres = 2;
// The largest bitmap drawn: its drawing surface has 4 bytes a pixel.
constexpr double MaxBitmapBytes = 2147483648.0;

int PixelsOf(double millimetres, double scale, int dpi)
{
    // 25.4 millimetres make an inch: 100 mm at scale 1 and 254 dpi give 1000 pixels.
    const double pixels = millimetres * scale * dpi / 25.4;
    // Written as a negation so that NaN also ends up as 1, along with zero and negative lengths
    // from an inverted extent.
    if (!(pixels >= 1))
        return 1;
    // The cap comes before the rounding, as a larger value might not fit into an int.
    return int(std::lround(std::min(pixels, 1e9)));
}

// Nothing is drawn over an extent with no width or height: its scale would divide by zero.
bool IsDrawableExtent(const TFlatRect &extent)
{
    const double width = extent.Right - extent.Left;
    const double height = extent.Top - extent.Bottom;
    return width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height);
}

void DrawComposition(QPainter &painter, TCustomContainer &container, bool transparent, const QSize &size,
                     const TFlatRect &extent, bool smooth, std::uint8_t smoothFactor)
{
    // Filled ahead of the checks below, so a view without a composition still gives a picture in
    // its colour.
    if (!transparent)
        painter.fillRect(QRect(QPoint(0, 0), size), ColorToQColor(container.Color()));
    TComposition *composition = container.Composition();
    if (!composition || !IsDrawableExtent(extent))
        return;
    // The extent's top left corner maps to pixel (0, 0). The one scale comes from the width: 200
    // flat units over 1000 pixels give 5 pixels a unit. The height follows from it, since both
    // sides were sized with the same factor.
    TPaintFlatTransformator transformator({0, 0, size.width(), size.height()}, {extent.Left, extent.Top},
                                          size.width() / (extent.Right - extent.Left), 1, 0);
    TCanvas canvas(painter);
    composition->DrawContent(canvas, transformator, smoothFactor, smooth);
}

std::unique_ptr<TGraphic> RenderMetafile(TCustomContainer &container, bool transparent, const QSize &size,
                                         const TFlatRect &extent, const TImageFormat &format, bool smooth,
                                         std::uint8_t smoothFactor, const QString &description)
{
    QPicture picture;
    QPainter painter(&picture);
    // A QPicture has no edges of its own; the clip keeps content beyond the extent out of the
    // recording.
    painter.setClipRect(QRect(QPoint(0, 0), size));
    DrawComposition(painter, container, transparent, size, extent, smooth, smoothFactor);
    // The recording is complete only after end(), so the picture is not copied into the metafile
    // earlier.
    painter.end();
    auto metafile = std::make_unique<TMetafile>(picture, size);
    metafile->Enhanced = format.Enhanced;
    metafile->Author = ApplicationName();
    metafile->Description = description;
    return metafile;
}

QImage RenderBitmap(TCustomContainer &container, bool transparent, const QSize &size, const TFlatRect &extent,
                    const TImageFormat &format, bool smooth, std::uint8_t smoothFactor)
{
    // Computed in double because the product can exceed an int: 30000 x 20000 points need 2.4e9
    // bytes and are refused, 20000 x 20000 need 1.6e9 and pass.
    if (double(size.width()) * size.height() * 4 > MaxBitmapBytes)
        throw Exception(QStringLiteral("Слишком большой размер изображения композиции: %1 x %2 точек")
                            .arg(size.width())
                            .arg(size.height()));
    QImage surface(size, QImage::Format_RGB32);
    // QImage reports a failed allocation by a null image, not by an exception.
    if (surface.isNull())
        throw Exception(QStringLiteral("Недостаточно памяти для изображения композиции"));
    // A new QImage holds undefined pixels. The format has no alpha, so a transparent picture shows
    // white wherever nothing is drawn.
    surface.fill(Qt::white);
    QPainter painter(&surface);
    DrawComposition(painter, container, transparent, size, extent, smooth, smoothFactor);
    painter.end();
    const QImage::Format layout = BitmapImageFormat(format);
    const QVector<QRgb> table = BitmapColorTable(format);
    // An empty table means a direct-colour layout; the indexed ones need their colours for the
    // conversion.
    if (table.isEmpty())
        return surface.convertToFormat(layout);
    // Each pixel takes the nearest colour of the table, with no dither pattern.
    return surface.convertToFormat(layout, table, Qt::ThresholdDither | Qt::AvoidDither);
}

} // namespace

QSize CompositionImageSize(std::uint8_t unitCode, const TFlatRect &extent, double scale, int dpi)
{
    // Flat Y grows upwards, hence Top minus Bottom for the height.
    return {PixelsOf(ConvertLength(unitCode, Millimetres, extent.Right - extent.Left), scale, dpi),
            PixelsOf(ConvertLength(unitCode, Millimetres, extent.Top - extent.Bottom), scale, dpi)};
}

std::unique_ptr<TGraphic> RenderCompositionImage(TCustomContainer &container, bool transparent, int dpi,
                                                 const TFlatRect &extent, double scale, std::uint8_t format,
                                                 bool smooth, std::uint8_t smoothFactor,
                                                 const QString &description)
{
    const TImageFormat kind = ImageFormatOfCode(format);
    TContainerLayerTransformator *transformator = container.GetTransformator(nullptr);
    // Without a transformator the extent is measured in unit code 0.
    const std::uint8_t unitCode = transformator ? transformator->GetFlatUnit() : 0;
    const QSize size = CompositionImageSize(unitCode, extent, scale, dpi);
    // Metafiles leave before RenderBitmap, so its size limit never refuses them.
    if (kind.Kind == TImageResultKind::Metafile)
        return RenderMetafile(container, transparent, size, extent, kind, smooth, smoothFactor, description);
    const QImage image = RenderBitmap(container, transparent, size, extent, kind, smooth, smoothFactor);
    if (kind.Kind == TImageResultKind::Raster)
        return std::make_unique<TRaster>(image);
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetImage(image);
    return bitmap;
}
