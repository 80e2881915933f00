/*
 * Keeps a list of equally sized ARGB pictures, cuts them from strips and draws them normally or as
 * a disabled relief. Pictures are fitted or cut to the list's size on the way in, so drawing needs
 * no scaling. Slots may be empty, which HasImage tells and Image and Draw respect. A call that
 * changes the list emits Changed once, however many pictures it adds or drops.
 */
#include "platform/ui/drawing/CustomImageList.h"

#include <QPainter>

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
    // The stored pictures have the old size, so a new size drops them all.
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
    // Scaling ignores the proportions: 32 by 16 in a 16 by 16 list is squeezed to half its width.
    if (fitted.width() != width || fitted.height() != height)
        fitted = fitted.scaled(width, height);
    return fitted;
}

void TCustomImageList::SetImage(int index, const QImage &image)
{
    if (index < 0 || image.isNull())
        return;
    // Growing can leave empty slots: index 5 in a list of 2 makes slots 2 to 4 null.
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
    // Alpha is forced to opaque here and in the comparison, so only the colour decides.
    const QRgb mask = ColorToQColor(maskColor).rgb() | 0xFF000000u;
    const QImage source = strip.convertToFormat(QImage::Format_ARGB32);
    const int first = Count();
    // Columns left over at the end are ignored: width 16 cuts three pictures from 50 columns and
    // drops 2.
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

namespace {

// The picture's shape (its pixels that are not fully transparent) in one colour.
QImage Silhouette(const QImage &picture, const QColor &color)
{
    QImage shape = picture.convertToFormat(QImage::Format_ARGB32);
    // Half-transparent pixels become solid ink as well.
    const QRgb ink = color.rgb() | 0xFF000000u;
    for (int y = 0; y < shape.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(shape.scanLine(y));
        for (int x = 0; x < shape.width(); ++x)
            line[x] = qAlpha(line[x]) == 0 ? 0 : ink;
    }
    return shape;
}

} // namespace

void TCustomImageList::Draw(QPainter &painter, int x, int y, int index, bool enabled) const
{
    if (!HasImage(index))
        return;
    const QImage &picture = images[std::size_t(index)];
    if (enabled) {
        painter.drawImage(x, y, picture);
        return;
    }
    // The light shape goes first, one pixel down and right, so that the dark one covers all but
    // its lower right rim.
    painter.drawImage(x + 1, y + 1, Silhouette(picture, ColorToQColor(Colors::clBtnHighlight)));
    painter.drawImage(x, y, Silhouette(picture, ColorToQColor(Colors::clBtnShadow)));
}
