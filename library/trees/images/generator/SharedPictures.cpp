/*
 * Paints the shared 16 x 16 pictures by index. A table, built once, maps an index to a function
 * that draws on the painter it is given; DrawSharedPicture looks the function up and runs it
 * between a save and a restore of the painter. The functions combine the helpers below in layers,
 * a base such as a page, grid or folder first and its mark after it, so the order of calls decides
 * what stays visible. Helpers leave their pen and brush set, and the next one has to choose its
 * own.
 */
#include "library/trees/images/generator/SharedPictures.h"

#include "library/trees/images/generator/BrowsePictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>

namespace {

// The palette that the helpers and the table share; a change here recolours each drawing that uses
// the entry.
const QColor Ink(0x20, 0x20, 0x20);
const QColor Paper(0xFF, 0xFF, 0xFF);
const QColor Blue(0x20, 0x50, 0xC0);
const QColor LightBlue(0xA0, 0xC8, 0xF0);
const QColor Red(0xD0, 0x20, 0x20);
const QColor Green(0x20, 0x90, 0x30);
const QColor Yellow(0xF0, 0xC8, 0x40);
const QColor Grey(0x80, 0x80, 0x80);
const QColor Teal(0x00, 0x80, 0x90);
const QColor Violet(0x80, 0x30, 0xA0);
const QColor Orange(0xE0, 0x80, 0x10);

using Drawing = std::function<void(QPainter &)>;

// Flat caps end a wide line at its end points, where Qt's default square cap would lengthen it by
// half its width. The brush is left as it was.
void Pen(QPainter &p, const QColor &color, qreal width = 1)
{
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
}

// A sheet of paper with a folded corner.
void Page(QPainter &p)
{
    Pen(p, Ink);
    p.setBrush(Paper);
    p.drawPolygon(QPolygon({QPoint(2, 1), QPoint(10, 1), QPoint(13, 4), QPoint(13, 14), QPoint(2, 14)}));
    p.drawPolyline(QPolygon({QPoint(10, 1), QPoint(10, 4), QPoint(13, 4)}));
}

// The lines lie two pixels apart: top 5 and count 4 give y 5, 7, 9 and 11, which still fits on the
// sheet of Page.
void TextLines(QPainter &p, int top, int count, const QColor &color)
{
    Pen(p, color);
    for (int line = 0; line < count; ++line)
        p.drawLine(4, top + 2 * line, 11, top + 2 * line);
}

// A database: a cylinder of the colour.
void Cylinder(QPainter &p, const QColor &body)
{
    Pen(p, Ink);
    p.setBrush(body);
    p.drawRect(2, 3, 11, 10);
    p.drawEllipse(2, 10, 11, 4);
    // This fill without an outline hides the upper arc of the bottom ellipse, so that only its
    // lower rim shows. It covers x 3 to 12 and so spares the side lines at x 2 and 13. The lid has
    // to come after it.
    p.setPen(Qt::NoPen);
    p.drawRect(3, 4, 10, 9);
    Pen(p, Ink);
    p.setBrush(body.lighter(140));
    p.drawEllipse(2, 1, 11, 4);
}

// A table: a grid with its heading row.
void Grid(QPainter &p, const QColor &heading, const QRect &frame = QRect(1, 2, 13, 11))
{
    Pen(p, Ink);
    p.setBrush(Paper);
    p.drawRect(frame);
    // The heading takes the three rows under the top line. With the default frame that is y 3 to
    // 5, the row lines follow at y 8 and 11, and the column line stands at x 7.
    p.fillRect(frame.left() + 1, frame.top() + 1, frame.width() - 1, 3, heading);
    Pen(p, Grey);
    for (int y = frame.top() + 6; y < frame.bottom(); y += 3)
        p.drawLine(frame.left() + 1, y, frame.right() - 1, y);
    p.drawLine(frame.left() + frame.width() / 2, frame.top() + 4, frame.left() + frame.width() / 2, frame.bottom() - 1);
}

// A few letters over the lower right of the picture, in a small bold font.
void Letters(QPainter &p, const QString &text, const QColor &color, const QRect &box = QRect(4, 7, 12, 9))
{
    // No family is named, so the shapes of the letters depend on the default font where the
    // generator runs. The box height sets the letter size, and a taller box therefore gives bigger
    // letters.
    QFont font;
    font.setPixelSize(box.height());
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
    p.setPen(color);
    p.drawText(box, Qt::AlignCenter, text);
}

void Cross(QPainter &p, const QRect &box, const QColor &color = Red)
{
    Pen(p, color, 2);
    p.drawLine(box.topLeft(), box.bottomRight());
    p.drawLine(box.bottomLeft(), box.topRight());
}

// Both bars are three pixels thick and pass through the centre, so the sides of the box should be
// odd to keep the arms equal. A box of 5 x 5 at 3,3 has its centre at 5,5 and bars over 4 to 6.
void Plus(QPainter &p, const QRect &box, const QColor &color = Green)
{
    p.fillRect(box.left(), box.center().y() - 1, box.width(), 3, color);
    p.fillRect(box.center().x() - 1, box.top(), 3, box.height(), color);
}

void Minus(QPainter &p, const QRect &box, const QColor &color = Red)
{
    p.fillRect(box.left(), box.center().y() - 1, box.width(), 3, color);
}

// Runs from the middle of the left side to the bottom a third of the way along, then up to the top
// right corner. The box QRect(2, 3, 11, 9) gives 2,7, then 5,11, then 12,3.
void Tick(QPainter &p, const QRect &box, const QColor &color = Green)
{
    Pen(p, color, 2);
    p.drawPolyline(QPolygon({QPoint(box.left(), box.center().y()), QPoint(box.left() + box.width() / 3, box.bottom()),
                             QPoint(box.right(), box.top())}));
}

// The handle is drawn first so that the lens covers its inner end. The lens spans 1 to 10 both
// ways, and the marks that the table adds in a box at 3,3 fall inside it.
void Magnifier(QPainter &p)
{
    Pen(p, Ink, 2);
    p.drawLine(9, 9, 14, 14);
    Pen(p, Ink);
    p.setBrush(LightBlue);
    p.drawEllipse(1, 1, 9, 9);
}

void Arrow(QPainter &p, QPoint from, QPoint to, const QColor &color)
{
    Pen(p, color, 2);
    p.drawLine(from, to);
    // d is the unit vector along the arrow and n the one across it. The head reaches 2 beyond the
    // end point and starts 3 before it: from 14,8 to 3,8 its tip is at 1,8 and its corners at 6,5
    // and 6,11. The lower bound of 1 prevents a division by zero when both points are equal.
    const QPointF d = QPointF(to - from) / std::max(1.0, std::hypot(double(to.x() - from.x()), double(to.y() - from.y())));
    const QPointF n(-d.y(), d.x());
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(QPolygonF({QPointF(to) + d * 2, QPointF(to) - d * 3 + n * 3, QPointF(to) - d * 3 - n * 3}));
}

void Cursor(QPainter &p, const QColor &fill = Paper)
{
    Pen(p, Ink);
    p.setBrush(fill);
    p.drawPolygon(QPolygon({QPoint(3, 1), QPoint(3, 13), QPoint(6, 10), QPoint(8, 15), QPoint(10, 14), QPoint(8, 9),
                            QPoint(12, 9)}));
}

void Pencil(QPainter &p)
{
    Pen(p, Ink);
    p.setBrush(Yellow);
    p.drawPolygon(QPolygon({QPoint(11, 1), QPoint(14, 4), QPoint(5, 13), QPoint(2, 14), QPoint(3, 11)}));
    p.setBrush(Ink);
    // The dark lead goes over the yellow body, whose lower corner 2,14 it shares.
    p.drawPolygon(QPolygon({QPoint(2, 14), QPoint(3, 12), QPoint(4, 13)}));
}

// The sample figure used by Shape, Nodes and the selection pictures. The marks in the table are
// placed by hand to suit it, for example the dots at its corner 10,6, so moving a corner means
// checking them too.
const QPolygon Outline({QPoint(2, 12), QPoint(5, 3), QPoint(10, 6), QPoint(14, 2), QPoint(13, 13)});

// The closed form joins the last corner to the first and is filled at an alpha of 90 out of 255,
// so what lies beneath shows through. The open form has neither the fill nor that last side.
void Shape(QPainter &p, bool polygon, const QColor &color)
{
    Pen(p, color, 1);
    if (polygon) {
        QColor fill = color;
        fill.setAlpha(90);
        p.setBrush(fill);
        p.drawPolygon(Outline);
    } else {
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(Outline);
    }
}

void Nodes(QPainter &p, const QColor &color)
{
    for (const QPoint &point : Outline)
        p.fillRect(point.x() - 1, point.y() - 1, 3, 3, color);
}

// Leaves the painter without a pen, so a caller that goes on to draw lines has to set one first.
void Dot(QPainter &p, QPoint centre, const QColor &color, int radius = 2)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(centre, radius, radius);
}

void Rays(QPainter &p, QPoint centre)
{
    Pen(p, Orange);
    // Eight rays, 45 degrees apart, run from radius 4 to radius 7 and leave the middle free for a
    // dot. The ends are rounded to whole pixels: the ray at 45 degrees goes from 3,3 to 5,5 off
    // the centre.
    for (int k = 0; k < 8; ++k) {
        const double a = k * std::numbers::pi / 4;
        p.drawLine(centre + QPoint(int(std::round(4 * std::cos(a))), int(std::round(4 * std::sin(a)))),
                   centre + QPoint(int(std::round(7 * std::cos(a))), int(std::round(7 * std::sin(a)))));
    }
}

// A toolbar with three buttons.
void Toolbar(QPainter &p, const QColor &buttons)
{
    Pen(p, Ink);
    p.setBrush(QColor(0xD8, 0xD8, 0xD8));
    p.drawRect(0, 3, 15, 8);
    // The buttons start at x 2, 7 and 12, five pixels apart.
    for (int b = 0; b < 3; ++b)
        p.fillRect(2 + 4 * b + b, 5, 3, 5, buttons);
}

void Folder(QPainter &p, bool open)
{
    DrawFolderPicture(p);
    if (!open)
        return;
    // The open form is the closed folder with a lighter, slanted front flap painted over it.
    Pen(p, QColor(0x80, 0x60, 0x00));
    p.setBrush(QColor(0xFF, 0xF0, 0xA0));
    p.drawPolygon(QPolygon({QPoint(3, 8), QPoint(15, 8), QPoint(13, 13), QPoint(1, 13)}));
}

// A map projection's graticule: Kind says how the meridians and parallels run.
enum class Graticule { Cylinder, Stretched, Squeezed, Oval, PointedOval, Band, Sinusoid, FlatPoles, Fan, Disc };

void Projection(QPainter &p, Graticule kind)
{
    // Smoothing stays on after this function; the restore in DrawSharedPicture is what turns it
    // off again.
    p.setRenderHint(QPainter::Antialiasing);
    Pen(p, Blue);
    p.setBrush(QColor(0xD8, 0xEC, 0xFF));
    switch (kind) {
    case Graticule::Cylinder:
    case Graticule::Stretched:
    case Graticule::Squeezed:
    case Graticule::Band: {
        p.drawRect(1, 3, 14, 10);
        const int rows[3][3] = {{6, 8, 10}, {5, 8, 11}, {7, 8, 9}};
        // Picks the spacing of the parallels: 3 pixels for Stretched, 1 for Squeezed, and 2 for
        // both Cylinder and Band.
        const int row = kind == Graticule::Stretched ? 1 : kind == Graticule::Squeezed ? 2 : 0;
        for (int y : rows[row])
            p.drawLine(1, y, 15, y);
        for (int x : {5, 8, 11})
            p.drawLine(x, 3, x, 13);
        // The strip is half transparent, so the middle meridian beneath it can still be seen.
        if (kind == Graticule::Band)
            p.fillRect(7, 3, 3, 11, QColor(0x20, 0x50, 0xC0, 120));
        break;
    }
    case Graticule::Oval:
    case Graticule::PointedOval:
    case Graticule::Sinusoid:
    case Graticule::FlatPoles: {
        QPainterPath outline;
        if (kind == Graticule::Oval) {
            outline.addEllipse(QRectF(0.5, 3.5, 15, 9));
        } else if (kind == Graticule::FlatPoles) {
            outline.moveTo(4, 3.5);
            outline.lineTo(12, 3.5);
            outline.quadTo(17, 8, 12, 12.5);
            outline.lineTo(4, 12.5);
            outline.quadTo(-1, 8, 4, 3.5);
        } else {
            outline.moveTo(8, 2.5);
            // Moves the control points of both sides. With 0 they lie at x 13 and 3, and the curve
            // is widest at 10.5 and 5.5; with 3 they lie at 16 and 0, which widens it to 12 and 4.
            const double bulge = kind == Graticule::Sinusoid ? 0 : 3;
            outline.quadTo(16 + bulge - 3, 8, 8, 13.5);
            outline.quadTo(0 - bulge + 3, 8, 8, 2.5);
        }
        p.drawPath(outline);
        // The parallels are drawn across the full width, and the clip cuts them off at the
        // outline. It is lifted again before the case ends.
        p.setClipPath(outline);
        for (int y : {6, 8, 10})
            p.drawLine(0, y, 16, y);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(4.5, 2.5, 7, 11));
        p.drawLine(8, 2, 8, 14);
        p.setClipping(false);
        break;
    }
    case Graticule::Fan:
        // Qt counts these angles in sixteenths of a degree from three o'clock, so the sector runs
        // from 60 to 120 degrees and opens upwards. Both rectangles have their centre at 8,14,
        // which makes the inner arc run parallel to the outer one.
        p.drawPie(QRectF(-6, 1, 28, 26), 60 * 16, 60 * 16);
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(-2, 5, 20, 18), 60 * 16, 60 * 16);
        p.drawLine(QPointF(8, 14), QPointF(8, 1));
        break;
    case Graticule::Disc:
        p.drawEllipse(1, 1, 14, 14);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(4, 4, 8, 8);
        p.drawLine(8, 1, 8, 15);
        p.drawLine(1, 8, 15, 8);
        break;
    }
}

// A point to be placed by construction: the known points in black, the new one in red.
void Construction(QPainter &p, const std::function<void(QPainter &)> &lines, QPoint found)
{
    p.setRenderHint(QPainter::Antialiasing);
    Pen(p, Blue);
    p.setBrush(Qt::NoBrush);
    // The callback draws with the blue pen and no fill set above. The dot follows it, so that no
    // line can cover the point.
    lines(p);
    Dot(p, found, Red);
}

// A data kind of a field: a small white box with what it holds.
void FieldBox(QPainter &p, const std::function<void(QPainter &)> &content)
{
    // The content is painted over the finished box and is not clipped to it; the free inside is x
    // 1 to 14 and y 3 to 12. It starts with the dark pen and the white brush unless it sets
    // others.
    Pen(p, Ink);
    p.setBrush(Paper);
    p.drawRect(0, 2, 15, 11);
    content(p);
}

// The table is filled on the first call and kept until the program ends, so the returned reference
// stays valid. The keys are the shared image indexes; assigning a key a second time silently
// replaces the first drawing.
const std::map<int, Drawing> &Drawings()
{
    static const std::map<int, Drawing> drawings = [] {
        std::map<int, Drawing> d;
        // Commands.
        d[8] = [](QPainter &p) { Arrow(p, {14, 8}, {3, 8}, Red); };
        d[16] = [](QPainter &p) { Cross(p, QRect(3, 3, 9, 9)); };
        d[18] = [](QPainter &p) { Tick(p, QRect(2, 3, 11, 9)); };
        d[104] = [](QPainter &p) { Page(p); TextLines(p, 5, 4, Blue); };
        d[105] = [](QPainter &p) { Page(p); TextLines(p, 5, 3, Grey); Pencil(p); };
        d[119] = [](QPainter &p) { Grid(p, Blue); Letters(p, "i", Red, QRect(8, 6, 8, 10)); };
        d[135] = [](QPainter &p) {
            Dot(p, {8, 8}, Blue, 7);
            Letters(p, "i", Paper, QRect(2, 2, 12, 12));
        };
        d[195] = [](QPainter &p) {
            p.fillRect(1, 2, 14, 3, Grey);
            p.fillRect(1, 11, 14, 3, Grey);
            Pen(p, Ink);
            p.drawLine(1, 8, 14, 8);
        };
        d[409] = [](QPainter &p) { Grid(p, Green); Tick(p, QRect(7, 7, 8, 7)); };
        d[955] = [](QPainter &p) { Grid(p, Violet); Letters(p, "fx", Violet, QRect(3, 6, 13, 10)); };
        d[1051] = [](QPainter &p) { Letters(p, "?", Grey, QRect(0, 0, 16, 16)); };
        d[1059] = [](QPainter &p) {
            Pen(p, Red);
            p.drawLine(8, 1, 8, 15);
            p.drawLine(1, 8, 15, 8);
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(4, 4, 8, 8);
        };
        d[1096] = [](QPainter &p) {
            Page(p);
            p.setPen(Qt::NoPen);
            p.setBrush(Green);
            p.drawPolygon(QPolygon({QPoint(5, 5), QPoint(11, 8), QPoint(5, 11)}));
        };
        // Categories of commands.
        d[214] = [](QPainter &p) { Folder(p, false); TextLines(p, 8, 2, Blue); };
        d[223] = [](QPainter &p) { Folder(p, false); Dot(p, {8, 9}, Teal, 3); };
        d[411] = [](QPainter &p) { Folder(p, false); Letters(p, "M", Blue, QRect(4, 5, 10, 9)); };
        d[1114] = [](QPainter &p) {
            Folder(p, false);
            p.setPen(Qt::NoPen);
            p.setBrush(Green);
            p.drawPolygon(QPolygon({QPoint(6, 7), QPoint(11, 9), QPoint(6, 12)}));
        };
        // Toolbars.
        d[565] = [](QPainter &p) { Toolbar(p, Blue); };
        d[959] = [](QPainter &p) { Toolbar(p, Green); Dot(p, {13, 12}, Orange, 2); };
        // This toolbar and the next three have the same grey buttons and differ only in the mark
        // at the bottom.
        d[1233] = [](QPainter &p) { Toolbar(p, Grey); p.fillRect(0, 12, 9, 3, Blue); };
        d[1234] = [](QPainter &p) { Toolbar(p, Grey); Tick(p, QRect(8, 9, 7, 6)); };
        d[1235] = [](QPainter &p) { Toolbar(p, Grey); Cross(p, QRect(9, 10, 5, 5)); };
        d[1236] = [](QPainter &p) { Toolbar(p, Grey); Dot(p, {12, 12}, Teal, 3); };
        // Modes of the map view.
        d[348] = [](QPainter &p) { Magnifier(p); Plus(p, QRect(3, 3, 5, 5)); };
        d[349] = [](QPainter &p) { Magnifier(p); Minus(p, QRect(3, 3, 5, 5)); };
        d[350] = [](QPainter &p) { Magnifier(p); Pen(p, Ink); p.setBrush(Qt::NoBrush); p.drawRect(3, 3, 4, 4); };
        d[351] = [](QPainter &p) {
            for (const auto &[from, to] : {std::pair{QPoint(8, 8), QPoint(8, 1)}, {QPoint(8, 8), QPoint(8, 14)},
                                           {QPoint(8, 8), QPoint(1, 8)}, {QPoint(8, 8), QPoint(14, 8)}})
                Arrow(p, from, to, Ink);
        };
        d[352] = [](QPainter &p) { Arrow(p, {13, 13}, {3, 3}, Ink); };
        d[353] = [](QPainter &p) { Arrow(p, {3, 13}, {13, 3}, Ink); };
        d[354] = [](QPainter &p) {
            Pen(p, Ink);
            p.setBrush(Yellow);
            p.drawPolygon(QPolygon({QPoint(0, 11), QPoint(11, 0), QPoint(15, 4), QPoint(4, 15)}));
            // The marks start on the upper left edge, where x + y is 11, and run 2 pixels inwards:
            // for k = 4 from 4,7 to 6,9.
            for (int k = 2; k < 11; k += 2)
                p.drawLine(k, 11 - k, k + 2, 13 - k);
        };
        d[355] = [](QPainter &p) { Shape(p, true, Green); Letters(p, "S", Ink, QRect(4, 4, 9, 10)); };
        // The five cursor entries of this group have one shape and differ in the fill alone.
        d[356] = [](QPainter &p) { Cursor(p); };
        d[357] = [](QPainter &p) { Cursor(p, LightBlue); };
        d[358] = [](QPainter &p) { Cursor(p, Yellow); };
        d[359] = [](QPainter &p) { Cursor(p, QColor(0xC0, 0xF0, 0xC0)); };
        d[360] = [](QPainter &p) { Pencil(p); };
        d[361] = [](QPainter &p) { Cursor(p, Grey); };
        d[389] = [](QPainter &p) { Rays(p, {8, 8}); Dot(p, {8, 8}, Red, 2); };
        d[390] = [](QPainter &p) { Shape(p, true, Red); Rays(p, {8, 8}); };
        // Selection shapes of the edit mode: inside the shape, or touched by it.
        const auto selection = [](bool inside, const std::function<void(QPainter &)> &outline) {
            // The flag and the outline are captured by value, because the returned function
            // outlives this call. The red square covers x 6 to 9, well within the outline, or x 12
            // to 15, across its right edge.
            return [inside, outline](QPainter &p) {
                p.setPen(QPen(Blue, 1, Qt::DashLine));
                p.setBrush(Qt::NoBrush);
                outline(p);
                p.fillRect(inside ? QRect(6, 6, 4, 4) : QRect(12, 6, 4, 4), Red);
            };
        };
        d[1241] = selection(true, [](QPainter &p) { p.drawRect(1, 2, 13, 11); });
        d[1242] = selection(false, [](QPainter &p) { p.drawRect(1, 2, 13, 11); });
        d[1243] = selection(true, [](QPainter &p) { p.drawPolygon(Outline); });
        d[1244] = selection(false, [](QPainter &p) { p.drawPolygon(Outline); });
        d[1245] = selection(true, [](QPainter &p) { p.drawEllipse(1, 1, 13, 13); });
        d[1246] = selection(false, [](QPainter &p) { p.drawEllipse(1, 1, 13, 13); });
        // Data: documents, databases, their items and folders.
        d[41] = [](QPainter &p) { Page(p); p.scale(0.6, 0.6); p.translate(6, 9); Cylinder(p, Yellow); };
        d[45] = [](QPainter &p) {
            Page(p);
            p.fillRect(4, 5, 6, 4, QColor(0x60, 0xB0, 0x60));
            p.fillRect(6, 9, 5, 3, LightBlue);
        };
        d[403] = [](QPainter &p) { Grid(p, Blue); };
        d[404] = [](QPainter &p) {
            Page(p);
            p.setPen(Qt::NoPen);
            p.setBrush(Orange);
            p.drawPolygon(QPolygon({QPoint(9, 3), QPoint(5, 9), QPoint(8, 9), QPoint(6, 13), QPoint(11, 7), QPoint(8, 7)}));
        };
        d[427] = [](QPainter &p) { Grid(p, Teal); };
        d[428] = [](QPainter &p) { Grid(p, Violet); Letters(p, "?", Violet, QRect(7, 5, 9, 11)); };
        d[476] = [](QPainter &p) { Folder(p, false); };
        d[477] = [](QPainter &p) { Folder(p, true); };
        const std::pair<int, const char *> kinds[] = {{1519, "B"}, {1520, "A"}, {1521, "R"}, {1522, "M"}, {1523, "D"},
                                                      {1524, "C"}, {1525, "O"}, {1526, "W"}, {1527, "S"}};
        for (const auto &[index, letter] : kinds)
            d[index] = [letter = QString::fromLatin1(letter)](QPainter &p) {
                Cylinder(p, LightBlue);
                Letters(p, letter, Blue, QRect(3, 5, 10, 9));
            };
        // Field views of browser items, in the order of the kinds from the string view on.
        const std::function<void(QPainter &)> views[] = {
            [](QPainter &p) { Letters(p, "ab", Ink, QRect(1, 3, 14, 9)); },
            [](QPainter &p) { Letters(p, "12", Blue, QRect(1, 3, 14, 9)); },
            [](QPainter &p) { Letters(p, "1,5", Blue, QRect(0, 3, 16, 9)); },
            [](QPainter &p) { Dot(p, {8, 7}, LightBlue, 4); Pen(p, Ink); p.drawLine(8, 7, 8, 4); p.drawLine(8, 7, 10, 7); },
            [](QPainter &p) { TextLines(p, 5, 3, Ink); },
            [](QPainter &p) { Dot(p, {5, 7}, Ink, 3); Dot(p, {5, 7}, Paper, 1); TextLines(p, 7, 1, Ink); },
            [](QPainter &p) { p.fillRect(10, 3, 5, 10, Grey); Pen(p, Ink); p.drawLine(11, 7, 13, 7); p.drawLine(12, 8, 12, 8); },
            [](QPainter &p) { Pen(p, Ink); p.setBrush(Paper); p.drawRect(3, 4, 6, 6); Tick(p, QRect(4, 5, 5, 4), Ink); },
            [](QPainter &p) { p.fillRect(10, 3, 5, 10, Teal); Letters(p, "?", Ink, QRect(1, 3, 9, 10)); },
            [](QPainter &p) { p.fillRect(10, 3, 5, 10, Teal); TextLines(p, 5, 3, Ink); },
            [](QPainter &p) { TextLines(p, 4, 4, Grey); },
            [](QPainter &p) { TextLines(p, 4, 2, Red); TextLines(p, 8, 2, Blue); },
            [](QPainter &p) { p.fillRect(2, 4, 11, 8, LightBlue); p.fillRect(3, 8, 6, 4, Green); Dot(p, {11, 6}, Yellow, 1); },
            [](QPainter &p) { Letters(p, "01", Ink, QRect(1, 3, 14, 9)); },
            [](QPainter &p) {
                Pen(p, Blue);
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(2, 5, 7, 5);
                p.drawEllipse(7, 5, 7, 5);
            },
        };
        // The position in the array decides the index: the first view is 1528 and the fifteenth
        // 1542. An entry put in the middle would shift all those after it. The function is copied
        // because the array is local to this block.
        for (int view = 0; view < int(std::size(views)); ++view)
            d[1528 + view] = [content = views[view]](QPainter &p) { FieldBox(p, content); };
        // Map projections by the shape of their graticule.
        const Graticule graticules[] = {Graticule::Cylinder,    Graticule::Stretched, Graticule::Squeezed,
                                        Graticule::Oval,        Graticule::FlatPoles, Graticule::PointedOval,
                                        Graticule::Band,        Graticule::Sinusoid,  Graticule::Fan,
                                        Graticule::Disc};
        // The order of the array, not that of the enum, sets the index, so FlatPoles at position 4
        // becomes 1495. The bound is a plain number and has to follow the array when entries are
        // added or removed.
        for (int k = 0; k < 10; ++k)
            d[1491 + k] = [kind = graticules[k]](QPainter &p) { Projection(p, kind); };
        // Ways of placing a point by construction.
        d[1733] = [](QPainter &p) { Construction(p, [](QPainter &q) { q.drawLine(3, 1, 3, 13); q.drawLine(3, 13, 15, 13); }, {10, 5}); };
        d[1571] = [](QPainter &p) { Construction(p, [](QPainter &q) { q.drawLine(1, 13, 12, 13); q.drawLine(12, 13, 12, 4); }, {12, 4}); };
        d[1572] = [](QPainter &p) { Construction(p, [](QPainter &q) { q.drawPolygon(QPolygon({QPoint(2, 13), QPoint(14, 13), QPoint(8, 3)})); }, {8, 9}); };
        // The arc has its centre at 2,13, where the two lines meet, and a radius of 6. It sweeps
        // 50 degrees from the base line up to the slanted one, which rises at about 48.
        d[1573] = [](QPainter &p) { Construction(p, [](QPainter &q) { q.drawLine(2, 13, 14, 13); q.drawLine(2, 13, 11, 3); q.drawArc(-4, 7, 12, 12, 0, 50 * 16); }, {11, 3}); };
        // The circles have radius 5 and centres at 5,9 and 11,9. They meet at x 8, 4 above and
        // below the centres, and the dot marks the upper point, 8,5.
        d[1574] = [](QPainter &p) { Construction(p, [](QPainter &q) { q.drawEllipse(0, 4, 10, 10); q.drawEllipse(6, 4, 10, 10); }, {8, 5}); };
        d[1575] = [](QPainter &p) { Construction(p, [](QPainter &q) { q.drawLine(1, 13, 15, 13); q.drawLine(1, 13, 8, 3); q.drawLine(15, 13, 8, 3); }, {8, 3}); };
        d[1637] = [](QPainter &p) { Construction(p, [](QPainter &q) { q.drawLine(8, 12, 1, 2); q.drawLine(8, 12, 8, 1); q.drawLine(8, 12, 15, 2); }, {8, 12}); };
        d[1576] = [](QPainter &p) { Construction(p, [](QPainter &q) { q.drawLine(1, 14, 15, 2); }, {8, 8}); };
        // The two lines are parallel, and the dot lies on the second one, where x + y is 20.
        d[1577] = [](QPainter &p) { Construction(p, [](QPainter &q) { q.drawLine(1, 11, 11, 1); q.drawLine(5, 15, 15, 5); }, {10, 10}); };
        d[1578] = [](QPainter &p) { Construction(p, [](QPainter &q) { q.drawLine(1, 14, 15, 2); q.drawLine(3, 3, 8, 8); }, {8, 8}); };
        d[1579] = [](QPainter &p) { Construction(p, [](QPainter &q) { q.drawLine(1, 14, 15, 2); q.drawLine(8, 8, 13, 13); }, {13, 13}); };
        d[1580] = [](QPainter &p) { Construction(p, [](QPainter &q) { q.drawLine(1, 2, 15, 14); q.drawLine(1, 14, 15, 2); }, {8, 8}); };
        // Rows of a figure's geometry; the second of a pair is the polygon's.
        d[3087] = [](QPainter &p) { Shape(p, true, Blue); };
        // The first pass draws the open line and the second the closed polygon, which in most rows
        // takes the next higher index: 3190 and 3191.
        for (const int polygon : {0, 1}) {
            const bool closed = polygon == 1;
            d[3190 + polygon] = [closed](QPainter &p) { Shape(p, closed, Blue); Arrow(p, {1, 15}, {14, 15}, Red); };
            // Translations add up, so the grey copy sits at -1,1 and the blue one at 1,-1 from the
            // normal place.
            d[3243 + polygon] = [closed](QPainter &p) { p.translate(-1, 1); Shape(p, closed, Grey); p.translate(2, -2); Shape(p, closed, Blue); };
            d[3246 + polygon] = [closed](QPainter &p) { Shape(p, closed, Blue); };
            d[3249 + polygon] = [closed](QPainter &p) { Shape(p, closed, Grey); Letters(p, "#", Blue, QRect(4, 4, 10, 11)); };
            d[3252 + polygon] = [closed](QPainter &p) { Shape(p, closed, Grey); Nodes(p, Blue); };
            d[3255 + polygon] = [closed](QPainter &p) { Shape(p, closed, Grey); Dot(p, {10, 6}, QColor(0x90, 0xD8, 0x90), 3); };
            d[3383 + polygon] = [closed](QPainter &p) { Shape(p, closed, Grey); Dot(p, {10, 6}, QColor(0x00, 0xFF, 0x00), 3); };
            d[1398 + 16 * (1 - polygon)] = [closed](QPainter &p) { Shape(p, closed, Blue); Cross(p, QRect(8, 8, 6, 6)); };
            d[1399 + 16 * (1 - polygon)] = [closed](QPainter &p) { Shape(p, closed, Blue); Plus(p, QRect(8, 8, 7, 7)); };
        }
        d[3192] = [](QPainter &p) { Shape(p, true, Green); };
        d[1404] = [](QPainter &p) { Shape(p, false, Blue); Nodes(p, Red); };
        d[3587] = [](QPainter &p) { Shape(p, false, Grey); Nodes(p, Blue); Cross(p, QRect(9, 9, 6, 6)); };
        return d;
    }();
    return drawings;
}

} // namespace

// An unknown index returns false and leaves the painter untouched; SharedPicture turns that into a
// null image.
bool DrawSharedPicture(QPainter &painter, int index)
{
    const auto found = Drawings().find(index);
    if (found == Drawings().end())
        return false;
    // Drawings change the pen, brush, font, transform and smoothing without putting them back, so
    // the state is saved around the call for whoever paints next.
    painter.save();
    found->second(painter);
    painter.restore();
    return true;
}
