/*
 * Builds a cursor from a base cursor, an optional text label and an optional picture from an image
 * list, and installs it as crComposite. MakeCompositeCursor decides about the label, obtains the
 * image and registers it; when a step fails it hands back the cursor it was given. The last
 * composed image is kept in one static record together with the values it was made from, so a
 * repeated request reuses it. FreeCompositeCursor empties that record.
 */
#include "library/trees/cursors/CompositeCursor.h"

#include "library/controls/drawing/CaptionMarkup.h"
#include "library/trees/cursors/CursorIds.h"
#include "library/trees/cursors/CursorImages.h"
#include "library/trees/images/ImageListDrawing.h"
#include "platform/ui/drawing/CustomImageList.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace {

// The values that decide whether the kept image can be used again. The defaulted comparison covers
// every field, so a new input to the drawing needs a field here.
struct TCompositeKey
{
    QString Text;
    TCursor CursorId = -1;
    int Style = 0;
    int ImageIndex = 0;

    bool operator==(const TCompositeKey &) const = default;
};

struct TComposite
{
    TCompositeKey Key;
    QImage Image;
    int HotX = 0;
    int HotY = 0;
    int BuildCount = 0;
};

// The function's static is created at first use and shared by building, counting and freeing.
TComposite &Composite()
{
    static TComposite composite;
    return composite;
}

QFont LabelFont()
{
    QFont font(QGuiApplication::font().family());
    font.setPixelSize(10);
    return font;
}

// The label: the text in black over the style colour, in a frame of translucent black.
QImage LabelImage(const QString &text, int style)
{
    const QFont font = LabelFont();
    // Measuring text needs a painter, and a painter needs a device, so a single pixel serves
    // before the label's size is known.
    QImage scratch(1, 1, QImage::Format_ARGB32);
    QSize textSize;
    {
        QPainter painter(&scratch);
        textSize = GetFormattedTextExtentGP(painter, font, text, false, 2, 2);
    }
    QImage label(textSize.width() + 2, textSize.height() + 4, QImage::Format_ARGB32);
    label.fill(Qt::transparent);
    QPainter painter(&label);
    painter.setPen(QColor::fromRgba(0xC0000000));
    painter.drawRect(0, 0, label.width() - 1, label.height() - 1);
    painter.fillRect(1, 1, label.width() - 2, label.height() - 2, QColor::fromRgba(CompositeLabelColor(style)));
    DrawFormattedTextGP(painter, font, Colors::clBlack, text,
                        QRect(QPoint(1, 0), QPoint(textSize.width(), textSize.height() - 1)), taLeftJustify, false,
                        true, false, 2, 2);
    return label;
}

QImage ComposedImage(const QImage &cursor, int ew, int eh, const QString &text, int style,
                     const TCustomImageList *images, int imageIndex)
{
    const QImage label = text.isEmpty() ? QImage() : LabelImage(text, style);
    // The label stands below the cursor and 4 pixels to its right. A 12 x 20 cursor with a 50 x 16
    // label needs 66 x 36; a 32 x 32 picture, placed 2 pixels in below the cursor, raises the
    // height to 54.
    int width = label.isNull() ? ew : label.width() + ew + 4;
    int height = label.isNull() ? eh : label.height() + eh;
    const bool withPicture = images && imageIndex >= 0;
    if (withPicture) {
        width = std::max(width, images->Width() + 2);
        height = std::max(height, eh + images->Height() + 2);
    }
    QImage composite(width, height, QImage::Format_ARGB32);
    composite.fill(Qt::transparent);
    QPainter painter(&composite);
    // The cursor is drawn at the origin, so its hot spot holds for the composite without a shift.
    painter.drawImage(0, 0, cursor);
    if (!label.isNull())
        painter.drawImage(ew + 4, eh, label);
    if (withPicture)
        DrawImageListImage(painter, 2, eh + 2, true, imageIndex, images);
    return composite;
}

} // namespace

bool &ShowCursorHints()
{
    static bool show = false;
    return show;
}

QRgb CompositeLabelColor(int Style)
{
    static constexpr QRgb colors[] = {0xF0FFFFFF, 0xE0FF9999, 0xE0FF8000, 0xE0FFFF66,
                                      0xE099FF99, 0xE099CCFF, 0xE0CC99FF};
    // Styles 0 to 6 have their own colour and other numbers get grey. The top byte is the alpha,
    // so the labels are slightly translucent.
    return Style >= 0 && Style < int(std::size(colors)) ? colors[Style] : 0xE0BBBBBB;
}

bool BuildCompositeCursorImage(const QString &Text, TCursor CursorId, int Style, int &HotX, int &HotY,
                               QImage &Image, const TCustomImageList *Images, int ImageIndex)
{
    TComposite &composite = Composite();
    // Without a list the index has no effect, so it is stored as -1 and different indexes share
    // one image.
    const TCompositeKey key{Text, CursorId, Style, Images ? ImageIndex : -1};
    if (!composite.Image.isNull() && composite.Key == key) {
        HotX = composite.HotX;
        HotY = composite.HotY;
        Image = composite.Image;
        return true;
    }
    composite.Key = key;
    // The old image is dropped before the cursor is fetched. If that fails, the null image keeps
    // the next call from taking the stored key as a hit, and the caller's output arguments stay
    // unchanged.
    composite.Image = QImage();
    QImage cursor;
    int width = 0;
    int height = 0;
    if (!GetCursorImage(CursorId, cursor, composite.HotX, composite.HotY, width, height))
        return false;
    composite.Image = ComposedImage(cursor, width, height, Text, Style, Images, key.ImageIndex);
    ++composite.BuildCount;
    HotX = composite.HotX;
    HotY = composite.HotY;
    Image = composite.Image;
    return true;
}

TCursor MakeCompositeCursor(const QString &Text, TCursor CursorId, int Style, const TCustomImageList *Images,
                            int ImageIndex)
{
    // While hints are off the label is left out, but the picture is still composed.
    const QString text = ShowCursorHints() ? Text : QString();
    // The composite cannot be its own base, so this request leaves the installed cursor as it is.
    if (CursorId == crComposite)
        return CursorId;
    int hotX = 0;
    int hotY = 0;
    QImage image;
    if (!BuildCompositeCursorImage(text, CursorId, Style, hotX, hotY, image, Images, ImageIndex))
        return CursorId;
    const QPixmap pixmap = QPixmap::fromImage(image);
    if (pixmap.isNull())
        return CursorId;
    SetScreenCursor(crComposite, QCursor(pixmap, hotX, hotY));
    return crComposite;
}

int CompositeBuildCount()
{
    return Composite().BuildCount;
}

TColor GetRGBColor(TColor Color)
{
    // Both special values are answered before ColorToRGB, so they keep results of their own.
    if (Color == Colors::clNone)
        return TColor(-1);
    if (Color == Colors::clDefault)
        return TColor(0xFF000000u);
    return ColorToRGB(Color);
}

void FreeCompositeCursor()
{
    // The count of successful builds survives the reset, so it keeps rising across frees; reuse of
    // the kept image does not add to it.
    const int builds = Composite().BuildCount;
    Composite() = TComposite();
    Composite().BuildCount = builds;
}
