#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <functional>

// A white image to draw on in tests.
inline QImage WhiteImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// The bounding box of the pixels that match, or an empty rectangle.
inline QRect PixelsBounds(const QImage &image, const std::function<bool(QColor)> &matches,
                          QRect area = QRect())
{
    if (area.isNull())
        area = image.rect();
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (matches(image.pixelColor(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Pixels that are not white: the ink of a drawing on a white image.
inline QRect InkBounds(const QImage &image, QRect area = QRect())
{
    return PixelsBounds(image, [](QColor c) { return c != QColor(Qt::white); }, area);
}

// Strongly red pixels.
inline bool IsReddish(QColor c)
{
    return c.red() > 160 && c.green() < 100 && c.blue() < 100;
}

inline QFont TestFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    return font;
}
