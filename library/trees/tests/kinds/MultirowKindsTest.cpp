/*
 * Checks the tree rows that take several lines: memo, picture and byte view. The tests build rows
 * in a local TRootProperties, call setters, Merge or the free functions PictureRectInCell and
 * BinaryViewLines, and compare the results. The last test paints a memo into images instead and
 * scans the pixels for ink, through MemoCell and InkInRow. Every test makes its own roots, so no
 * state passes from one to the next.
 */
#include "library/trees/kinds/MultirowKinds.h"
#include "library/trees/properties/Properties.h"
#include "platform/ui/drawing/Canvas.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

struct RowsCase
{
    int rows;
    int setMax;
    // A negative value means SetMinRows is not called. The expected minimum is then the one a new
    // memo starts with: 3, even for a row of 6.
    int setMin;
    int expectedMin;
    int expectedMax;
    int expectedRows;
};

TEST(MultirowKinds, RowLimitsAreClampedAndTheRowFollows)
{
    const RowsCase cases[] = {
        {3, 50, -1, 3, 20, 3},  // at most 20 rows
        {3, 20, 0, 1, 20, 3},   // at least 1 row
        {6, 20, -1, 3, 20, 6},  // a taller row keeps its height inside the range
    };
    for (const RowsCase &c : cases) {
        TRootProperties root;
        auto *memo = root.AddKind<TPropertyMemo>("m", {1}, -1);
        memo->SetRows(c.rows);
        memo->SetMaxRows(c.setMax);
        if (c.setMin >= 0)
            memo->SetMinRows(c.setMin);
        EXPECT_EQ(memo->MinRows(), c.expectedMin) << c.setMax << " " << c.setMin;
        EXPECT_EQ(memo->MaxRows(), c.expectedMax) << c.setMax << " " << c.setMin;
        EXPECT_EQ(memo->Rows(), c.expectedRows) << c.setMax << " " << c.setMin;
    }
    TRootProperties root;
    auto *memo = root.AddKind<TPropertyMemo>("m", {1}, -1);
    memo->SetMaxRows(20);
    memo->SetRows(6);
    // The height follows a falling limit: a row of 6 under a maximum of 20 shrinks to 4 together
    // with the maximum.
    memo->SetMaxRows(4);
    EXPECT_EQ(memo->Rows(), 4);
}

TEST(MultirowKinds, FillOperationsKeepTheRequestedRowsUpToTwenty)
{
    struct Case
    {
        int rows;
        int expectedRows;
        int expectedMin;
    };
    // The height is held to 1..20 and the minimum is that height but at most 2. So 25 gives 20
    // rows with a minimum of 2, and 0 gives 1 row with a minimum of 1.
    for (const Case &c : {Case{10, 10, 2}, Case{25, 20, 2}, Case{2, 2, 2}, Case{1, 1, 1}, Case{0, 1, 1}}) {
        TRootProperties root;
        TPropertyMemo *memo = root.AddMemo("m", "text", c.rows, {1});
        TPropertyPicture *picture = root.AddPicture("p", QImage(), c.rows, {2});
        TPropertyBinary *binary = root.AddBinary("b", {1, 2}, c.rows, {3});
        for (TPropertyMultirow *row : std::initializer_list<TPropertyMultirow *>{memo, picture, binary}) {
            EXPECT_EQ(row->Rows(), c.expectedRows) << c.rows;
            EXPECT_EQ(row->MinRows(), c.expectedMin) << c.rows;
            EXPECT_EQ(row->MaxRows(), 20) << c.rows;
        }
    }
}

TEST(MultirowKinds, PicturesFitTheCellKeepingTheirProportions)
{
    const QRect cell(10, 20, 100, 100);
    EXPECT_EQ(PictureRectInCell({200, 100}, cell), QRect(10, 20, 100, 50));
    EXPECT_EQ(PictureRectInCell({100, 200}, cell), QRect(10, 20, 50, 100));
    // Small pictures are enlarged too. The width sets the scale, 10 / 3, and the height 2 * 10 / 3
    // = 6.67 is rounded to 7.
    EXPECT_EQ(PictureRectInCell({3, 2}, QRect(0, 0, 10, 10)), QRect(0, 0, 10, 7));
    EXPECT_TRUE(PictureRectInCell({0, 10}, cell).isEmpty());
}

TEST(MultirowKinds, TheByteViewShowsTheLinesThatFitAndHaveBytes)
{
    std::vector<std::uint8_t> bytes(20);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = std::uint8_t(0x41 + i);
    // A control code shows as a dot in the text column, while its hex pair stays 07.
    bytes[1] = 0x07;
    const QStringList lines = BinaryViewLines(bytes, 50);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "41 07 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50  A.CDEFGHIJKLMNOP");
    // Sixteen bytes take 16 * 2 + 15 = 47 characters in hex and four take 11, so 36 spaces keep
    // the text column in line with the one above.
    EXPECT_EQ(lines[1], QStringLiteral("51 52 53 54") + QString(47 - 11, ' ') + "  QRST");
    EXPECT_EQ(BinaryViewLines(bytes, 20).size(), 1);
    EXPECT_TRUE(BinaryViewLines(bytes, 10).isEmpty());
    EXPECT_TRUE(BinaryViewLines({}, 100).isEmpty());
}

TEST(MultirowKinds, MergedMemosKeepEqualTextsAndTheLooserLimit)
{
    TRootProperties first;
    TRootProperties second;
    TPropertyMemo *a = first.AddMemo("m", "same", 5, {1});
    TPropertyMemo *b = second.AddMemo("m", "same", 8, {1});
    a->SetMaxLength(10);
    b->SetMaxLength(30);
    ASSERT_TRUE(a->Merge(b));
    EXPECT_EQ(a->Value(), "same");
    EXPECT_EQ(a->MaxLength(), 30);
    b->SetValue("other");
    // Zero wins over 30, so it ranks as looser than a positive limit.
    b->SetMaxLength(0);
    ASSERT_TRUE(a->Merge(b));
    EXPECT_EQ(a->Value(), "");
    EXPECT_EQ(a->MaxLength(), 0);
}

} // namespace

namespace {

// Ink means darker than middle grey, so faint smoothing around the letters does not count.
bool InkInRow(const QImage &image, int y)
{
    for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, y)) < 128)
            return true;
    return false;
}

QImage MemoCell(TPropertyMemo &memo, const QFont &font, int height)
{
    QImage image(160, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TCanvas canvas(painter);
    canvas.Font = font;
    canvas.FontColor = 0;
    memo.DrawText(canvas, image.rect(), {});
    return image;
}

} // namespace

// A memo row shows whole lines only: wherever its drawing in a cell of three rows stops, the
// same text drawn in a taller cell has a blank row there too, so no line was cut at the bottom.
TEST(MultirowKinds, AMemoRowDrawsOnlyWholeLines)
{
    TRootProperties root;
    TPropertyMemo *memo = root.AddMemo("m", "первая строка вторая строка третья строка четвёртая пятая шестая", 3, {1});
    // Several font sizes are tried because their lines fill the 48 pixels differently, leaving
    // remainders in which a cut line could show.
    for (const int pixels : {11, 13, 15, 17, 20}) {
        QFont font;
        font.setPixelSize(pixels);
        const int cellHeight = 3 * 16;
        const QImage cell = MemoCell(*memo, font, cellHeight);
        const QImage tall = MemoCell(*memo, font, cellHeight + 60);
        int lastInk = -1;
        for (int y = 0; y < cellHeight; ++y)
            if (InkInRow(cell, y))
                lastInk = y;
        // Without ink lastInk stays -1, and the check below would look at row 0 and prove nothing.
        ASSERT_GE(lastInk, 0) << pixels;
        EXPECT_FALSE(InkInRow(tall, lastInk + 1)) << "font of " << pixels << " pixels: a line goes on below the cell";
    }
}
