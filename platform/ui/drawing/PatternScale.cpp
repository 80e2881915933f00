/*
 * Remembers a scale per paint device in a shared map and enlarges hatch brushes to match. A
 * TPatternScale sets its device's entry and puts the earlier scale back when destroyed, so objects
 * for one device must end in reverse order of creation.
 */
#include "platform/ui/drawing/PatternScale.h"

#include <QBrush>
#include <QImage>
#include <QPainter>
#include <map>

namespace {

// The devices being drawn larger; user-interface thread only.
std::map<const QPaintDevice *, int> &Scales()
{
    static std::map<const QPaintDevice *, int> scales;
    return scales;
}

} // namespace

TPatternScale::TPatternScale(const QPaintDevice *device, int scale)
    : device(device), previous(PatternScaleOf(device))
{
    Scales()[device] = scale;
}

TPatternScale::~TPatternScale()
{
    // Going back to 1 drops the entry, so no pointer to a finished device is left; with 4 nested
    // inside 2, the inner object's end restores 2.
    if (previous == 1)
        Scales().erase(device);
    else
        Scales()[device] = previous;
}

int PatternScaleOf(const QPaintDevice *device)
{
    const auto found = Scales().find(device);
    return found == Scales().end() ? 1 : found->second;
}

QBrush ScaledHatchBrush(const QBrush &brush, int patternScale, const QColor &background)
{
    const Qt::BrushStyle style = brush.style();
    if (patternScale <= 1 || style < Qt::Dense1Pattern || style > Qt::DiagCrossPattern)
        return brush;
    QImage pattern(8, 8, QImage::Format_ARGB32_Premultiplied);
    pattern.fill(Qt::transparent);
    {
        QPainter painter(&pattern);
        painter.fillRect(pattern.rect(), QBrush(Qt::black, style));
    }
    QImage scaled(8 * patternScale, 8 * patternScale, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < scaled.height(); ++y)
        for (int x = 0; x < scaled.width(); ++x) {
            // Each pattern pixel becomes a square block: at scale 3, x from 3 to 5 reads pattern
            // column 1, and the tile is 24 pixels wide.
            const bool line = qAlpha(pattern.pixel(x / patternScale, y / patternScale)) != 0;
            scaled.setPixelColor(x, y, line ? brush.color() : background);
        }
    return QBrush(scaled);
}
