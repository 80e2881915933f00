#pragma once

#include "platform/ui/graphics/Graphic.h"

#include <QImage>

// A graphic held as a QImage and stored in one image file format through Qt's image plug-ins.
class TRasterGraphic : public TGraphic
{
public:
    int Width() const override { return image.width(); }
    int Height() const override { return image.height(); }
    bool Empty() const override { return image.isNull(); }
    void SaveToStream(TStream &stream) const override;
    void LoadFromStream(TStream &stream) override;

    const QImage &Image() const { return image; }
    void SetImage(const QImage &value) { image = value; }

protected:
    // The Qt name of the file format ("BMP", "PNG", "JPEG").
    virtual const char *FormatName() const = 0;

private:
    QImage image;
};

// Bitmap: BMP file bytes.
class TBitmap : public TRasterGraphic
{
public:
    QString ClassName() const override { return QStringLiteral("TBitmap"); }

protected:
    const char *FormatName() const override { return "BMP"; }
};

class TPngImage : public TRasterGraphic
{
public:
    QString ClassName() const override { return QStringLiteral("TPngImage"); }

protected:
    const char *FormatName() const override { return "PNG"; }
};

class TJPEGImage : public TRasterGraphic
{
public:
    QString ClassName() const override { return QStringLiteral("TJPEGImage"); }

protected:
    const char *FormatName() const override { return "JPEG"; }
};
