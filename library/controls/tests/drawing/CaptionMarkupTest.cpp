/*
 * Checks caption markup from the reading of single escapes up to finished drawings. The text
 * functions are compared with fixed strings and values, while drawing goes through a fixture that
 * keeps one image, a painter on it and a canvas over that painter for the whole test. Exact pixels
 * depend on the font, so the drawing tests mostly compare measurements and ink rectangles of
 * related texts with one another. Drawings pile up on the shared image, so it has to be filled
 * white before one that is judged alone.
 */
#include "library/controls/drawing/CaptionMarkup.h"
#include "library/controls/drawing/MarkupEscapes.h"
#include "platform/ui/drawing/Canvas.h"

#include "library/controls/tests/PaintingHelpers.h"
#include "platform/testing/QtPrinters.h"

#include <QPainter>
#include <gtest/gtest.h>

TEST(MarkupToPlainText, ReplacesEscapesByTheirPlainText)
{
    // The rows include malformed input: an unknown letter goes together with its dollar ("$zx"
    // gives "x"), a lone dollar at the end vanishes, a fraction without a character ("$f68") gives
    // nothing, and "$u21" accepts two hex digits where the text ends, giving "!".
    const struct
    {
        const char16_t *markup;
        const char16_t *plain;
    } cases[] = {
        {u"m$2", u"m2"},
        {u"m$1", u"m1"},
        {u"H$0O", u"HO"},
        {u"$^10$~ and $_5$~", u"10 and 5"},
        {u"$icred$iw text", u"red text"},
        {u"$c00FF00lime", u"lime"},
        {u"$+bbold$*b", u"bold"},
        {u"$+qx", u"x"},
        {u"$f12 $f78 $f68", u"\u00BD \u215E "},
        {u"$u2116 $x1F$x41", u"\u2116 A"},
        {u"$$5", u"$5"},
        {u"cost$", u"cost"},
        {u"$n1 $o $e $m $= $% $d $- $<a$>", u"N1 \u041E\u043C ... * =  d - (a)"},
        {u"$g$r$t$s$p", u"\u00B0\u00AE\u00A9\u00B1."},
        {u"$zx", u"x"},
        {u"$u21", u"!"},
        {u"$&File", u"&File"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MarkupToPlainText(QString::fromUtf16(c.markup), false), QString::fromUtf16(c.plain))
            << QString::fromUtf16(c.markup).toStdString();
    // The second argument removes the accelerator mark; with false, as in the table's last row,
    // the ampersand stays.
    EXPECT_EQ(MarkupToPlainText(QStringLiteral("$&File"), true), QStringLiteral("File"));
}

TEST(MarkupEscapes, ShortArgumentsAtTheEndArePadded)
{
    // The digits present are the leading ones: "12" is padded to "120000", so 0x12 is the red
    // channel, which TColor keeps in its low byte. Length counts the four characters really there,
    // not the padding, so a reader that advances by it stays inside the string.
    const MarkupEscape shortColor = ReadMarkupEscape(QStringLiteral("$c12"), 0);
    EXPECT_EQ(shortColor.Kind, EscapeKind::Color);
    EXPECT_EQ(shortColor.Length, 4);
    EXPECT_EQ(shortColor.Color, TColor(0x000012)); // RGB 120000

    const MarkupEscape missingLetter = ReadMarkupEscape(QStringLiteral("$i"), 0);
    EXPECT_EQ(missingLetter.Color, Colors::clBlack);
    EXPECT_FALSE(missingLetter.UseStartColor);

    bool useStart = false;
    EXPECT_EQ(ColorLetterToColor(u'c', useStart), Colors::clRed);
    EXPECT_EQ(ColorLetterToColor(u'1', useStart), Colors::clNavy);
    EXPECT_EQ(ColorLetterToColor(u'w', useStart), Colors::clWindowText);
    // Here the flag is the result under test: a capital C asks for the colour the drawing started
    // with, so the returned colour is ignored.
    ColorLetterToColor(u'C', useStart);
    EXPECT_TRUE(useStart);

    const MarkupEscape missingStyle = ReadMarkupEscape(QStringLiteral("$+"), 0);
    EXPECT_EQ(missingStyle.Length, 2);
    EXPECT_TRUE(missingStyle.Style.isNull());
    // Digits that are not hex count as zero: red and green become 0, and blue FF lands in the high
    // byte of the TColor.
    EXPECT_EQ(HexToColor(QStringLiteral("zz00FF")), TColor(0xFF0000));
}

class CaptionDrawing : public ::testing::Test
{
protected:
    CaptionDrawing() : image(WhiteImage(200, 60)), painter(&image), canvas(painter)
    {
        canvas.Font = TestFont();
        canvas.FontColor = Colors::clBlack;
        // With a clear brush the text is drawn without a filled rectangle behind it, which leaves
        // the glyphs as the ink to measure.
        canvas.BrushStyle = bsClear;
        canvas.BackgroundMode = bkTransparent;
    }

    QSize Extent(const QString &text, bool showAccel = false)
    {
        return GetFormattedTextExtent(canvas, text, showAccel, nullptr, 2, 2);
    }

    // Draws the text at the left of a fresh image and returns the ink of the columns from x on.
    QRect InkFrom(const QString &text, int x, bool enabled = true)
    {
        image.fill(Qt::white);
        // The rectangle leaves ten white rows above and below it on the 60-pixel image.
        DrawFormattedText(canvas, text, QRect(0, 10, 200, 40), taLeftJustify, false, enabled, false, nullptr, 2, 2);
        return InkBounds(image, QRect(x, 0, 200 - x, 60));
    }

    // The declaration order matters: the painter needs a constructed image and the canvas a
    // constructed painter, and destruction in reverse order ends the painter while its image still
    // exists.
    QImage image;
    QPainter painter;
    TCanvas canvas;
};

TEST_F(CaptionDrawing, SuperscriptAndSubscriptAreSmallerAndMoved)
{
    // For a letter that advances a pixels the extent is a + 2, one pixel after the run and one for
    // the line. The next run therefore starts at the width less one, and ink from there on belongs
    // to the digit.
    const int letter = Extent(QStringLiteral("m")).width() - 1;
    const QRect normal = InkFrom(QStringLiteral("m2"), letter);
    const QRect superscript = InkFrom(QStringLiteral("m$2"), letter);
    const QRect stretch = InkFrom(QStringLiteral("m$^2$~"), letter);
    const QRect subscript = InkFrom(QStringLiteral("m$_2$~"), letter);
    ASSERT_FALSE(normal.isEmpty());
    EXPECT_LT(superscript.top(), normal.top());
    EXPECT_LT(superscript.height(), normal.height());
    // The short form "$2" and a stretch from "$^" to "$~" have to put the same ink in the same
    // place.
    EXPECT_EQ(stretch, superscript);
    EXPECT_GT(subscript.bottom(), normal.bottom());

    // "$1" outside a superscript stretch draws "-1"; inside one it draws "1".
    EXPECT_GT(Extent(QStringLiteral("m$1")).width(), Extent(QStringLiteral("m$^1$~")).width());
    // Opening a second stretch between two digits costs no width, unlike a style escape between
    // two letters, which adds a pixel.
    EXPECT_EQ(Extent(QStringLiteral("m$^10$~")).width(), Extent(QStringLiteral("m$^1$^0$~")).width());
}

TEST_F(CaptionDrawing, ColourEscapesAndTheDisabledLook)
{
    // The untouched image must hold nothing reddish, or the red ink found below would prove
    // nothing.
    const QRect red = PixelsBounds(image, IsReddish);
    EXPECT_TRUE(red.isEmpty());
    const int before = Extent(QStringLiteral("AA")).width() - 1;
    image.fill(Qt::white);
    // The red escape covers just the two W's: the red ink may not begin before the end of "AA",
    // and it has to stop before the text that follows "$iw".
    DrawFormattedText(canvas, QStringLiteral("AA$icWW$iwBB"), QRect(0, 10, 200, 40), taLeftJustify, false, true,
                      false, nullptr, 2, 2);
    const QRect redInk = PixelsBounds(image, IsReddish);
    ASSERT_FALSE(redInk.isEmpty());
    EXPECT_GE(redInk.left(), before);
    EXPECT_LT(redInk.right(), Extent(QStringLiteral("AA$icWW")).width());

    image.fill(Qt::white);
    DrawFormattedText(canvas, QStringLiteral("$c00FF00lime"), QRect(0, 10, 200, 40), taLeftJustify, false, true,
                      false, nullptr, 2, 2);
    EXPECT_FALSE(PixelsBounds(image, [](QColor c) { return c.green() > 160 && c.red() < 100; }).isEmpty());

    image.fill(Qt::white);
    // The second of the three flags is the enabled state. When it is false the colour escape is
    // overridden, yet the text must still leave ink.
    DrawFormattedText(canvas, QStringLiteral("$icWW"), QRect(0, 10, 200, 40), taLeftJustify, false, false, false,
                      nullptr, 2, 2);
    EXPECT_TRUE(PixelsBounds(image, IsReddish).isEmpty());
    EXPECT_FALSE(InkBounds(image).isEmpty());
}

TEST_F(CaptionDrawing, LinesAndShifts)
{
    const int lineHeight = Extent(QStringLiteral("A")).height();
    // A carriage return breaks the line and a line feed is dropped, so "\r\n" counts as one break
    // and "\n" alone joins its neighbours. A return at the very end opens no further line.
    EXPECT_EQ(Extent(QStringLiteral("A\r\nB")).height(), 2 * lineHeight);
    EXPECT_EQ(Extent(QStringLiteral("A\nB")), Extent(QStringLiteral("AB")));
    EXPECT_EQ(Extent(QStringLiteral("A\r")).height(), lineHeight);
    // The literal is split because a hex escape takes as many hex digits as follow: "\x01A" would
    // be the single character 0x1A. Two \x01 characters make the line two pixels higher.
    EXPECT_EQ(Extent(QStringLiteral("\x01\x01" "A")).height(), lineHeight + 2);
    // Empty text measures zero both ways, without the extra pixel that a line otherwise gets.
    EXPECT_EQ(Extent(QString()), QSize(0, 0));
    EXPECT_EQ(Extent(QStringLiteral("WWW\rW")).width(), Extent(QStringLiteral("WWW")).width());
}

TEST_F(CaptionDrawing, AcceleratorsAndSymbols)
{
    EXPECT_EQ(Extent(QStringLiteral("&File"), true), Extent(QStringLiteral("File")));
    EXPECT_GT(Extent(QStringLiteral("&File"), false).width(), Extent(QStringLiteral("File")).width());
    // An escaped dollar measures like the dollar given by its code, whereas a single dollar at the
    // end of the text is dropped and adds no width.
    EXPECT_EQ(Extent(QStringLiteral("$$")), Extent(QStringLiteral("$u0024")));
    EXPECT_GT(Extent(QStringLiteral("$$")).width(), Extent(QStringLiteral("$")).width());
    EXPECT_EQ(Extent(QStringLiteral("ab$")), Extent(QStringLiteral("ab")));
    // A style escape breaks the run (one pixel) even when its letter changes nothing.
    EXPECT_EQ(Extent(QStringLiteral("x$+qy")).width(), Extent(QStringLiteral("xy")).width() + 1);
    EXPECT_GT(Extent(QStringLiteral("$+bWWW$*b")).width(), Extent(QStringLiteral("WWW")).width());
    // Each run adds a pixel after it and the gap one more; a line measures one pixel wider.
    EXPECT_EQ(Extent(QStringLiteral("A$.A")).width(), Extent(QStringLiteral("A")).width() * 2);

    // The accelerator's letter is underlined: ink below the plain drawing's baseline.
    image.fill(Qt::white);
    DrawFormattedText(canvas, QStringLiteral("&o"), QRect(0, 10, 200, 40), taLeftJustify, false, true, true,
                      nullptr, 2, 2);
    const QRect underlined = InkBounds(image);
    image.fill(Qt::white);
    // The comparison text is drawn with the same flags, so the underline is the one difference.
    // The letter o has no descender that could reach below the baseline and hide it.
    DrawFormattedText(canvas, QStringLiteral("o"), QRect(0, 10, 200, 40), taLeftJustify, false, true, true,
                      nullptr, 2, 2);
    EXPECT_GT(underlined.bottom(), InkBounds(image).bottom());
}

TEST_F(CaptionDrawing, AlignmentAndEndEllipsis)
{
    const QString text = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    // The rectangle spans x 20 to 99, far too narrow for the thirty W's, so ink outside it would
    // mean that the text was not shortened or was aligned wrongly.
    const QRect narrow(20, 10, 80, 30);
    for (TAlignment alignment : {taLeftJustify, taRightJustify, taCenter}) {
        image.fill(Qt::white);
        DrawFormattedText(canvas, text, narrow, alignment, true, true, false, nullptr, 2, 2);
        const QRect ink = InkBounds(image);
        EXPECT_GE(ink.left(), narrow.left()) << alignment;
        EXPECT_LE(ink.right(), narrow.right()) << alignment;
    }
    // Left-aligned with the ellipsis: the W's stop before the "…" and its reserve; the "…" is
    // low in the line and sits after them.
    image.fill(Qt::white);
    DrawFormattedText(canvas, text, narrow, taLeftJustify, true, true, false, nullptr, 2, 2);
    const int ellipsisWidth = canvas.TextWidth(QStringLiteral("\u2026"));
    // Rows 10 to 17 hold the upper part of the W's but lie above the dots of the ellipsis, so the
    // ink found here ends with the last W.
    const QRect topHalf = InkBounds(image, QRect(0, 10, 200, 8));
    // QRect::right() is the last pixel inside, hence the + 1 for the edge at 100. From it go the
    // ellipsis and a reserve of 10, and one W is allowed as tolerance. With both 14 wide, the
    // limit would be 100 - 14 - 10 + 14 = 90.
    EXPECT_LT(topHalf.right(), narrow.right() + 1 - ellipsisWidth - 10 + canvas.TextWidth(QStringLiteral("W")));
}

TEST_F(CaptionDrawing, CaptionStylesMeasureAndFill)
{
    // The width of 1,048,576 pixels keeps the rectangle from limiting what is measured.
    const QRect rect(0, 0, 1 << 20, 20);
    // The formatted style reads "$2" as a small raised digit; the simple style takes the dollar as
    // ordinary text and so comes out wider.
    const QSize formatted = GetCaptionExtent(QStringLiteral("m$2"), tlsFormatted, canvas, rect, taLeftJustify,
                                             true, 2, 2);
    const QSize simple = GetCaptionExtent(QStringLiteral("m$2"), tlsSimple, canvas, rect, taLeftJustify, true,
                                          2, 2);
    EXPECT_LT(formatted.width(), simple.width());
    EXPECT_EQ(formatted, Extent(QStringLiteral("m$2"), true));

    image.fill(Qt::white);
    canvas.BrushColor = Colors::clRed;
    // An empty caption still fills its rectangle with the brush colour, although the brush style
    // is clear on entry, and leaves that style clear afterwards. A 10 by 10 rectangle at (5, 5)
    // ends at pixel 14, so (15, 15) stays white.
    DrawCaption(QString(), tlsFormatted, canvas, QRect(5, 5, 10, 10), taLeftJustify, true, true, 2, 2, false);
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(14, 14), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(15, 15), QColor(Qt::white));
    EXPECT_EQ(canvas.BrushStyle, bsClear);
}

TEST_F(CaptionDrawing, ThePixelFormDrawsAsTheCanvasFormWithoutAFill)
{
    // The text mixes a superscript, a palette colour, a bold stretch, an accelerator and a
    // fraction, so that one comparison covers many branches of both forms.
    const QString text = QStringLiteral("A$^2$~ $i4B$+bC$*b &D$f12");
    const QRect rect(5, 10, 190, 40);
    QFont points = TestFont();
    points.setPointSize(14); // the pixel form takes the size as pixels: the canvas font's 14

    canvas.FontColor = Colors::clNavy;
    image.fill(Qt::white);
    DrawFormattedText(canvas, text, rect, taCenter, false, true, true, nullptr, 2, 2);
    // This has to be a deep copy. The painter is still open on the image, and with shared pixels
    // the next fill would detach the image from the memory the painter draws into.
    const QImage plain = image.copy();
    image.fill(Qt::white);
    // A solid yellow brush on the painter would show up in the comparison if the pixel form filled
    // the rectangle with it.
    painter.setBrush(Qt::yellow);
    DrawFormattedTextGP(painter, points, Colors::clNavy, text, rect, taCenter, false, true, true, 2, 2);
    EXPECT_EQ(image, plain);
    EXPECT_EQ(GetFormattedTextExtentGP(painter, points, text, true, 2, 2), Extent(text, true));

    // A canvas with a solid brush fills the rectangle first; the pixel form never fills.
    canvas.BrushStyle = bsSolid;
    canvas.BrushColor = Colors::clYellow;
    image.fill(Qt::white);
    DrawFormattedText(canvas, text, rect, taCenter, false, true, true, nullptr, 2, 2);
    EXPECT_EQ(image.pixelColor(rect.topLeft()), QColor(Qt::yellow));
    // This picture was found equal to the pixel form's above, so its white corner speaks for that
    // form as well.
    EXPECT_EQ(plain.pixelColor(rect.topLeft()), QColor(Qt::white));

    // A colour letter outside the table: the starting colour on a canvas, black in the pixel form.
    canvas.BrushStyle = bsClear;
    // Red as the starting colour tells the two fallbacks apart: red ink means the starting colour
    // was used, and ink without red means it was not.
    canvas.FontColor = Colors::clRed;
    image.fill(Qt::white);
    DrawFormattedText(canvas, QStringLiteral("$iZWW"), rect, taLeftJustify, false, true, false, nullptr, 2, 2);
    EXPECT_FALSE(PixelsBounds(image, IsReddish).isEmpty());
    image.fill(Qt::white);
    DrawFormattedTextGP(painter, points, Colors::clRed, QStringLiteral("$iZWW"), rect, taLeftJustify, false, true,
                        false, 2, 2);
    EXPECT_TRUE(PixelsBounds(image, IsReddish).isEmpty());
    EXPECT_FALSE(InkBounds(image).isEmpty());
}
