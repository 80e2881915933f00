#pragma once

#include "library/map/dialogs/PreviewDialog.h"

#include <QString>
#include <memory>

class TRaster;

// The dialog filter of the image formats the raster reads, each format's pair once (no pair
// for all of them), regrouped by description.
QString GetRasterFileFilter();
// The open dialog's default filter: all supported rasters first, then each format.
QString OpenRasterFilter();
// The save dialog's default filter: the writable formats, the library's own tiled format first.
QString SaveRasterFilter();

// The open dialog for rasters: previews the selected file as a raster, describes it as
// "Изображение %d x %d" and shows the raster information dialog for it.
class TOpenRasterDialog : public TCustomPreviewDialog
{
public:
    explicit TOpenRasterDialog(QWidget *owner);
    ~TOpenRasterDialog() override;

    TRaster &PreviewRaster() const { return *raster; }

protected:
    TOpenRasterDialog(QWidget *owner, bool saveMode);

    void ShowInformation() override;
    bool HasInformation() override;
    void DrawPreview(TCustomContainer &container) override;
    TModelRect GetPreviewExtent() override;
    QString GetPreviewText() override;
    void ClearPreview() override;
    void LoadPreview() override;

private:
    std::unique_ptr<TRaster> raster;
};

// The save dialog for raster images, with the writable formats as its filter.
class TSaveRasterDialog : public TOpenRasterDialog
{
public:
    explicit TSaveRasterDialog(QWidget *owner);
};
