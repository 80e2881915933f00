#pragma once

class QBrush;
class QColor;
class QPaintDevice;

// How many times larger than the plain picture a paint device is being drawn: the work bitmap
// of supersampled drawing, whose picture is averaged down by that factor. On such a device a
// dashed pen that is thin in the plain picture (its width at most the scale) keeps its dashes,
// and hatch brushes keep their spacing, both grown by the scale, so that the averaged picture
// looks like the plain one, only smoother.
class TPatternScale
{
public:
    // The device is drawn scale times larger while this object lives.
    TPatternScale(const QPaintDevice *device, int scale);
    ~TPatternScale();
    TPatternScale(const TPatternScale &) = delete;
    TPatternScale &operator=(const TPatternScale &) = delete;

private:
    const QPaintDevice *device;
    int previous;
};

// 1 for a device that no TPatternScale names.
int PatternScaleOf(const QPaintDevice *device);

// The brush for a device drawn patternScale times larger: a hatch grows by the scale, its lines
// in the brush's colour with background (which may be transparent) between them; any other
// brush, or a scale of 1, stays as it is.
QBrush ScaledHatchBrush(const QBrush &brush, int patternScale, const QColor &background);
