/*
 * Keeps pictures of one common size, stored as 32-bit ARGB. SetImage and Add scale a picture to
 * that size, while AddMasked cuts a strip into cells and turns the pixels of the mask colour
 * transparent. A position may hold a null image, which HasImage reports as absent. Changed is
 * emitted once per altering call, after the list has its new content.
 */
#include "platform/ui/CustomImageList.h"

TCustomImageList::TCustomImageList(QObject *parent, int width, int height)
    : QObject(parent), width(width), height(height)
{
}

void TCustomImageList::SetSize(int newWidth, int newHeight)
{
    if (newWidth == width && newHeight == height)
        return;
    width = newWidth;
    height = newHeight;
    // The stored pictures have the old size, so they are dropped and not rescaled.
    images.clear();
    emit Changed();
}

bool TCustomImageList::HasImage(int index) const
{
    return index >= 0 && index < Count() && !images[std::size_t(index)].isNull();
}

QImage TCustomImageList::Image(int index) const
{
    return HasImage(index) ? images[std::size_t(index)] : QImage();
}

QImage TCustomImageList::Fitted(const QImage &image) const
{
    QImage fitted = image.convertToFormat(QImage::Format_ARGB32);
    if (fitted.width() != width || fitted.height() != height)
        fitted = fitted.scaled(width, height);
    return fitted;
}

void TCustomImageList::SetImage(int index, const QImage &image)
{
    if (index < 0 || image.isNull())
        return;
    // Setting index 5 in a list of 2 grows it to 6 and leaves 2 to 4 as null images.
    if (index >= Count())
        images.resize(std::size_t(index) + 1);
    images[std::size_t(index)] = Fitted(image);
    emit Changed();
}

int TCustomImageList::Add(const QImage &image)
{
    const int index = Count();
    SetImage(index, image);
    return index;
}

int TCustomImageList::AddMasked(const QImage &strip, TColor maskColor)
{
    if (strip.isNull() || width <= 0 || height <= 0)
        return -1;
    // Alpha is forced to opaque here and in the comparison below, so only red, green and blue
    // decide.
    const QRgb mask = ColorToQColor(maskColor).rgb() | 0xFF000000u;
    const QImage source = strip.convertToFormat(QImage::Format_ARGB32);
    const int first = Count();
    // Only whole cells are taken: with a width of 16, a strip of 50 gives cells at 0, 16 and 32,
    // and the last 2 columns are ignored.
    for (int left = 0; left + width <= source.width(); left += width) {
        QImage picture = source.copy(left, 0, width, height);
        for (int y = 0; y < picture.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                if ((line[x] | 0xFF000000u) == mask)
                    line[x] = 0;
        }
        images.push_back(picture);
    }
    // The strip was narrower than one cell, so nothing changed and no signal is due.
    if (Count() == first)
        return -1;
    emit Changed();
    return first;
}

void TCustomImageList::Clear()
{
    if (images.empty())
        return;
    images.clear();
    emit Changed();
}
