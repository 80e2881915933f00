/*
 * Keeps an RGB32 image and the one painter open on it. Drawing goes through Painter(), which opens
 * that painter on demand; it then stays open between calls until ReleasePainter ends it, as
 * SetSize and the destructor do. Both copy methods do nothing on a bitmap without pixels.
 */
#include "platform/ui/drawing/OffscreenBitmap.h"

TOffscreenBitmap::TOffscreenBitmap(int width, int height)
    : image(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32)
{
    image.fill(Qt::white);
}

TOffscreenBitmap::~TOffscreenBitmap()
{
    ReleasePainter();
}

void TOffscreenBitmap::SetSize(int width, int height)
{
    if (width == Width() && height == Height())
        return;
    // The painter must end before the image it draws on is replaced.
    ReleasePainter();
    QImage resized(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    resized.fill(Qt::white);
    if (!image.isNull() && !resized.isNull()) {
        QPainter copier(&resized);
        copier.drawImage(0, 0, image);
    }
    image = resized;
}

QPainter &TOffscreenBitmap::Painter()
{
    if (!painter.isActive() && !image.isNull())
        painter.begin(&image);
    return painter;
}

TCanvas &TOffscreenBitmap::Canvas()
{
    QPainter &active = Painter();
    if (!canvas)
        canvas = std::make_unique<TCanvas>(active);
    return *canvas;
}

void TOffscreenBitmap::ReleasePainter()
{
    if (painter.isActive())
        painter.end();
}

void TOffscreenBitmap::Draw(int x, int y, const TOffscreenBitmap &source)
{
    QPainter &target = Painter();
    if (!target.isActive())
        return;
    target.save();
    target.setCompositionMode(QPainter::CompositionMode_Source);
    // Copying onto itself reads from a separate copy, so overlapping pixels are not overwritten
    // before they are read.
    if (&source == this)
        target.drawImage(x, y, image.copy());
    else
        target.drawImage(x, y, source.image);
    target.restore();
}

void TOffscreenBitmap::DrawPart(const TRect &rect, const TOffscreenBitmap &source)
{
    QPainter &target = Painter();
    if (!target.isActive())
        return;
    // Right and Bottom are exclusive: Left 10 and Right 30 copy 20 columns, 10 to 29.
    const QRect part(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top);
    target.save();
    target.setCompositionMode(QPainter::CompositionMode_Source);
    target.drawImage(part.topLeft(), source.image, part);
    target.restore();
}
