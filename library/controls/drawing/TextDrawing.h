#pragma once

#include "library/controls/drawing/FontChoice.h"
#include "platform/base/Color.h"

#include <QPointF>
#include <QString>

class TCanvas;

// Rotated, multi-line text at a point, as map labels and legends draw it. Sizes are in points;
// lengths are device units as at 96 dots per inch whatever the device; angles are radians,
// counter-clockwise. Lines are separated by CR (an LF right after a CR is dropped). The text
// colour, background mode and background colour are the canvas's; every drawing puts them back.

struct TTextFace
{
    QString FaceName;
    TFontStyleBits Style = 0;
};

// The process-wide colour that a halo colour of -1 stands for; yellow at start.
TColor &SharedHighlightColor();

struct TTextBlockSize
{
    double Width = 0;
    double Height = 0;
};

// The widest line's extent and the number of lines times the height of "M", measured on a
// 2048-point reference font and scaled to Size. Empty text gives (0, 0).
TTextBlockSize MeasureTextBlock(const QString &Text, const TTextFace &Face, double Size);
double TextBlockHeight(const QString &Text, const TTextFace &Face, double Size);

// What surrounds the glyphs. A colour of -1 means the shared highlight colour (halo) or blue
// (outline).
struct TTextEffects
{
    bool Halo = false;
    TColor HaloColor = -1;
    int OutlineWidth = 0;
    TColor OutlineColor = -1;
    bool OutlineOnly = false;
    bool AsPath = false;
};

// Placement 0..8 puts the text block above (0-2), centred on (3-5) or below (6-8) the point,
// and to its left (0, 3, 6), centred on it (1, 4, 7) or to its right (2, 5, 8).
//
// Draws with the canvas font's face, style and size. Slant (radians), HeightScale and Mirror
// map the text into a parallelogram; without them the text is drawn straight.
void DrawRotatedText(TCanvas &Canvas, QPointF Point, const QString &Text, double Angle, int Placement,
                     const TTextEffects &Effects, double Slant = 0, double HeightScale = 1, bool Mirror = false);
void DrawRotatedTextDC(TCanvas &Canvas, QPointF Point, const QString &Text, const TTextFace &Face, double Size,
                       double Angle, int Placement, const TTextEffects &Effects, double Slant, double HeightScale,
                       bool Mirror);
// Straight text: an opaque background mode first fills the rotated block with the background
// colour; then halo, outline and text passes. A halo width of 0 counts as 2. Nothing for empty
// or blank text.
void DrawTextBlock(TCanvas &Canvas, QPointF Point, const QString &Text, const TTextFace &Face, double Size,
                   double Angle, int Placement, const TTextEffects &Effects, int HaloWidth);

enum TTextLineMode { tlmPlain, tlmPath, tlmOutline, tlmHalo };
enum TTextLineAlign { tlaLeft, tlaCenter, tlaRight };

// One line with its top at Point. Plain text in Color, or filled as a path, or its outline
// stroked with a pen 2 x Width + 1 wide; a thin halo of a font up to 128 device units is four
// copies moved one unit left, up, right and down. Nothing when the size comes to less than 1
// at the device's resolution.
void DrawTextLine(TCanvas &Canvas, QPointF Point, const QString &Text, const TTextFace &Face, double Size, int DPI,
                  double Angle, TTextLineAlign HorizontalAlign, TTextLineMode Mode, int Width, TColor Color);

// Moves Point from the top of the text to its baseline. With UseMetrics Descent receives the
// font's descent; otherwise the given Descent is used.
void AdjustToBaseline(QPointF &Point, const QString &Text, const TTextFace &Face, double Size, double Angle,
                      bool UseMetrics, double &Descent);

// Where slanted, stretched or mirrored text lands: the top corner above the baseline's start,
// the baseline's start and its end, in device coordinates (y down).
struct TTextParallelogram
{
    QPointF Top;
    QPointF Origin;
    QPointF End;
};
TTextParallelogram TextParallelogram(QPointF Point, const QString &Text, const TTextFace &Face, double Size,
                                     double Angle, int Placement, double Slant, double HeightScale, bool Mirror);
// Maps the text block onto the parallelogram; nothing when it is degenerate.
void DrawTextInParallelogram(TCanvas &Canvas, const TTextParallelogram &Corners, const QString &Text,
                             const TTextFace &Face, const TTextEffects &Effects);
