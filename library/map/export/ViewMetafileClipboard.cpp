/*
 * Renders the visible area of a view as SVG for the clipboard. The area is drawn into a metafile
 * by the composition export, and the recording is then replayed into Qt's SVG generator.
 * Installing the renderer hands this function to the clipboard data class.
 */
#include "library/map/export/ViewMetafileClipboard.h"

#include "library/core/texts/LengthUnits.h"
#include "library/map/clipboard/ViewClipboardData.h"
#include "library/map/export/CompositionImage.h"
#include "library/map/view/Container.h"
#include "library/map/view/ContainerTransformators.h"
#include "platform/ui/drawing/Metafile.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

QByteArray MetafileToSvg(const TMetafile &metafile)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(metafile.Width(), metafile.Height()));
    generator.setViewBox(QRect(0, 0, metafile.Width(), metafile.Height()));
    generator.setTitle(metafile.Author);
    generator.setDescription(metafile.Description);
    QPainter painter(&generator);
    painter.drawPicture(0, 0, metafile.Picture());
    // The generator finishes the document when painting ends, so the buffer is read only
    // afterwards.
    painter.end();
    return buffer.data();
}

QByteArray RenderViewMetafileSvg(TCustomContainer &view)
{
    TFlatRect area;
    view.GetViewFlatRect(area);
    TContainerLayerTransformator *transformator = view.GetTransformator(nullptr);
    const std::uint8_t unitCode = transformator ? transformator->GetFlatUnit() : 0;
    const double widthMillimetres = ConvertLength(unitCode, 2, area.Right - area.Left);
    // Chosen so that the export at 1 dpi gives the client width: 800 pixels over 400 mm make 50.8,
    // and 400 * 50.8 / 25.4 is 800 again. An empty area gives 0 and so a 1 x 1 picture.
    const double scale = widthMillimetres > 0 ? view.ClientWidth() / widthMillimetres * 25.4 : 0;
    const auto picture = RenderCompositionImage(view, true, 1, area, scale, 0, false, 4,
                                                QStringLiteral("Screenshot"));
    // The cast holds because format code 0 always yields a TMetafile.
    return MetafileToSvg(static_cast<const TMetafile &>(*picture));
}

void InstallViewMetafileRenderer()
{
    TViewClipboardData::SetMetafileRenderer(RenderViewMetafileSvg);
}
