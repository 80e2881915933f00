/*
 * Picks the default font face from the installed families and builds fonts from a size in points.
 * The start-up routine changes only the family of the application font, so its size and style
 * stay.
 */
#include "library/controls/drawing/FontChoice.h"

#include <QApplication>
#include <QFontDatabase>
#include <cmath>

bool FontExists(const QString &FaceName)
{
    const QStringList families = QFontDatabase::families();
    return families.contains(FaceName, Qt::CaseInsensitive);
}

QString PreferredDefaultFontName()
{
    for (const char *face : {"Tahoma", "Microsoft Sans Serif", "MS Sans Serif"})
        if (FontExists(QLatin1String(face)))
            return QLatin1String(face);
    return {};
}

void InitializeDefaultFont()
{
    const QString face = PreferredDefaultFontName();
    if (face.isEmpty())
        return;
    QFont font = QApplication::font();
    font.setFamily(face);
    QApplication::setFont(font);
}

QFont CreateRotatedFont(const QString &FaceName, TFontStyleBits Style, double Size, int DPI, int QualityIndex)
{
    QFont font(FaceName);
    // A point is 1/72 inch, so 10 points at 96 DPI give 13.33, rounded to 13 pixels. The sign of
    // Size is ignored, and the minimum of 1 is needed because Qt rejects a pixel size of 0.
    font.setPixelSize(std::max(1, int(std::nearbyint(std::abs(Size) * DPI / 72))));
    font.setBold(Style & fsBoldBit);
    font.setItalic(Style & fsItalicBit);
    font.setUnderline(Style & fsUnderlineBit);
    font.setStrikeOut(Style & fsStrikeOutBit);
    font.setStyleStrategy(QualityIndex == NonAntialiasedQuality ? QFont::NoAntialias : QFont::PreferAntialias);
    return font;
}
