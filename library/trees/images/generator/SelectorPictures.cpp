/*
 * Builds small bitmaps in code: the combo arrow, the other-colour picture and the two insert
 * arrows. The other-colour picture is stacked from three bands, a line of pixel glyphs, a caption
 * in a real font and a strip of glyphs. Both glyph bands go through DrawGlyph and the one table in
 * PixelFont, so a digit looks the same in each. The caption needs a running QGuiApplication
 * because it uses a font.
 */
#include "library/trees/images/generator/SelectorPictures.h"

#include <QFont>
#include <QPainter>

#include <array>
#include <map>

namespace {

// 5 x 7 pixel glyphs, one string per row, '#' black.
const std::map<QChar, std::array<const char *, 7>> &PixelFont()
{
    static const std::map<QChar, std::array<const char *, 7>> font = {
        {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
        {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
        {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
        {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
        {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
        {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
        {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
        {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
        {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
        {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
        {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
        {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
        {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
        {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
        {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
        {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
        {'-', {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
        {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
        {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
        {'=', {"     ", "     ", "#####", "     ", "#####", "     ", "     "}},
        {'(', {"  #  ", " #   ", "#    ", "#    ", "#    ", " #   ", "  #  "}},
        {')', {"#    ", " #   ", "  #  ", "  #  ", "  #  ", " #   ", "#    "}},
        {'h', {"#    ", "#    ", "# ## ", "##  #", "#   #", "#   #", "#   #"}},
        {',', {"     ", "     ", "     ", "     ", "     ", " #   ", "#    "}},
    };
    return font;
}

// A character missing from the table is left out without notice, so new text needs its glyphs
// added first. Blank cells are not painted, which lets neighbouring glyphs overlap: the bracket at
// x 24 and the digit at x 28 share a column.
void DrawGlyph(QImage &image, int x, int y, QChar glyph)
{
    const auto found = PixelFont().find(glyph);
    if (found == PixelFont().end())
        return;
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
            if (found->second[row][col] == '#' && image.rect().contains(x + col, y + row))
                image.setPixelColor(x + col, y + row, Qt::black);
}

} // namespace

QImage ComboArrowPicture()
{
    QImage picture(7, 4, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    // Each row loses a pixel at both ends, giving widths of 7, 5, 3 and 1.
    for (int row = 0; row < 4; ++row)
        for (int x = row; x < 7 - row; ++x)
            picture.setPixelColor(x, row, Qt::black);
    return picture;
}

QImage OtherColorPicture(bool russian)
{
    QImage picture(87, 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // RGB=(00h,00h,00h): the digits where the highlight overwrites them.
    const std::pair<int, QChar> line[] = {
        {0, 'R'}, {6, 'G'}, {12, 'B'}, {18, '='}, {24, '('},
        {28, '0'}, {34, '0'}, {40, 'h'}, {44, ','},
        {47, '0'}, {53, '0'}, {59, 'h'}, {63, ','},
        {66, '0'}, {72, '0'}, {78, 'h'}, {83, ')'},
    };
    // The x values above have to agree with the formula in the header: digit 3 stands at 28 + 18 +
    // 7 = 53.
    for (const auto &[x, glyph] : line)
        DrawGlyph(picture, x, 2, glyph);
    {
        // The inner block ends this painter before DrawGlyph sets pixels in the same image again.
        QPainter painter(&picture);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(9);
        // Without smoothing the caption stays pure black on white. Its band, y 11 to 21, lies
        // between the glyph line, which ends at y 8, and the strip from y 22.
        font.setStyleStrategy(QFont::NoAntialias);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, 11, 87, 11), Qt::AlignLeft | Qt::AlignVCenter,
                         russian ? QStringLiteral("Выбрать другой...") : QStringLiteral("Select another..."));
    }
    const QString glyphs = QStringLiteral("0123456789ABCDEF-");
    // The cells touch without a gap, so a glyph has to be cut out at exactly five pixels: A is
    // glyph 10 and starts at x 50.
    for (int k = 0; k < glyphs.size(); ++k)
        DrawGlyph(picture, 5 * k, 22, glyphs[k]);
    return picture;
}

QImage InsertLinePicture(int index)
{
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::black);
    // Any index other than 481 gets the straight arrow of the second branch.
    if (index == 481) {
        // Down from the node, then right into the child's place.
        painter.fillRect(2, 1, 2, 8, Qt::black);
        painter.fillRect(2, 8, 9, 2, Qt::black);
        painter.drawPolygon(QPolygon({QPoint(11, 5), QPoint(15, 9), QPoint(11, 13)}));
    } else {
        painter.fillRect(2, 7, 9, 2, Qt::black);
        painter.drawPolygon(QPolygon({QPoint(11, 4), QPoint(15, 8), QPoint(11, 12)}));
    }
    return picture;
}
