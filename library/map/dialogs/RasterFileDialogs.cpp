/*
 * Supplies the raster side of the open and save dialogs: the filter texts and the preview of the
 * selected file. One TRaster, owned by the dialog, is the shared state: LoadPreview fills it,
 * ClearPreview empties it, and the information, extent, text and drawing methods read it. An empty
 * raster means no preview, so there is then no information, a default extent and nothing drawn.
 */
#include "library/map/dialogs/RasterFileDialogs.h"

#include "library/core/system/FileFilters.h"
#include "library/map/dialogs/RasterInformationForm.h"
#include "library/map/raster/Raster.h"
#include "library/map/view/Container.h"
#include "library/map/view/ContainerTransformators.h"
#include "platform/base/Exception.h"
#include "platform/base/Format.h"
#include "platform/ui/drawing/OffscreenBitmap.h"

#include <QPainter>

QString SaveRasterFilter()
{
    return QStringLiteral(
        "Corvanith Raster (*.rst)|*.rst|Windows Bitmap (*.bmp;*.dib;*.rle)|*.bmp;*.dib;*.rle|"
        "JPEG Image File (*.jpg;*.jpeg;*.jpe;*.jfif)|*.jpg;*.jpeg;*.jpe;*.jfif|"
        "СompuServe GIF (*.gif)|*.gif|Tagged Image File Format (*.tif;*.tiff)|*.tif;*.tiff|"
        "Portable Network Graphics (*.png)|*.png");
}

QString OpenRasterFilter()
{
    // The mask list begins and ends with a bar, which joins it to its description and to the first
    // pair of SaveRasterFilter. It repeats that filter's masks, so a new format has to be added in
    // both functions.
    return QStringLiteral("Все поддерживаемые растры")
           + QStringLiteral("|*.rst;*.bmp;*.dib;*.rle;*.jpg;*.jpeg;*.jpe;*.jfif;*.gif;*.tif;*.tiff;*.png|")
           + SaveRasterFilter();
}

QString GetRasterFileFilter()
{
    return MergeFileFilters(SaveRasterFilter()).Filter;
}

TOpenRasterDialog::TOpenRasterDialog(QWidget *owner) : TOpenRasterDialog(owner, false)
{
}

TOpenRasterDialog::TOpenRasterDialog(QWidget *owner, bool saveMode)
    : TCustomPreviewDialog(owner, saveMode), raster(std::make_unique<TRaster>())
{
    raster->SetSmooth(true);
    Filter = OpenRasterFilter();
}

// Defined here, where TRaster is a complete type, because the unique_ptr must be able to delete
// it.
TOpenRasterDialog::~TOpenRasterDialog() = default;

void TOpenRasterDialog::ShowInformation()
{
    if (!raster->Empty())
        ShowRasterInformation(*raster);
}

bool TOpenRasterDialog::HasInformation()
{
    return !raster->Empty();
}

TModelRect TOpenRasterDialog::GetPreviewExtent()
{
    if (raster->Empty())
        return {};
    TModelRect extent;
    // One model unit is one pixel and y grows upwards, so the picture's top edge lies at its
    // height and its bottom edge at 0.
    extent.Left = 0;
    extent.Bottom = 0;
    extent.Right = raster->Width();
    extent.Top = raster->Height();
    return extent;
}

void TOpenRasterDialog::DrawPreview(TCustomContainer &container)
{
    if (raster->Empty())
        return;
    TOffscreenBitmap *bitmap = container.GetContentBitmap();
    TContainerLayerTransformator *transformator = container.GetTransformator(nullptr);
    if (!bitmap || !transformator || bitmap->Width() <= 0 || bitmap->Height() <= 0)
        return;
    const TModelRect extent = GetPreviewExtent();
    const TPoint topLeft = transformator->ModelToDevice({extent.Left, extent.Top});
    const TPoint bottomRight = transformator->ModelToDevice({extent.Right, extent.Bottom});
    // QRect takes its second corner as inclusive, hence the minus 1: device edges 10 and 210 give
    // columns 10 to 209, a width of 200.
    const QRect dest(QPoint(topLeft.X, topLeft.Y), QPoint(bottomRight.X - 1, bottomRight.Y - 1));
    // When zoomed in, the target can reach past the bitmap, so drawing is limited to the bitmap's
    // bounds.
    const QRectF clip(0, 0, bitmap->Width(), bitmap->Height());
    raster->DrawRect(bitmap->Painter(), dest, &clip, nullptr, QRect(0, 0, raster->Width(), raster->Height()));
}

QString TOpenRasterDialog::GetPreviewText()
{
    return Format(QStringLiteral("Изображение %d x %d"), {raster->Width(), raster->Height()});
}

void TOpenRasterDialog::ClearPreview()
{
    raster->Clear();
}

void TOpenRasterDialog::LoadPreview()
{
    raster->LoadFromFile(FileName);
    if (raster->Empty())
        Abort();
}

TSaveRasterDialog::TSaveRasterDialog(QWidget *owner) : TOpenRasterDialog(owner, true)
{
    // Replaces the open filter that the base constructor has just set.
    Filter = SaveRasterFilter();
}
