/*
 * Checks the width arithmetic of action buttons and then the drawing itself, on a white image
 * painted through a canvas. The width that drawing returns also sets where the ink starts, so both
 * are tested together.
 */
#include "library/controls/drawing/ActionButtons.h"
#include "platform/ui/drawing/Canvas.h"

#include "library/controls/tests/PaintingHelpers.h"

#include <QPainter>
#include <gtest/gtest.h>

TEST(ActionButtons, WidthsFollowTextAndImage)
{
    QImage target = WhiteImage(200, 30);
    QPainter painter(&target);
    TCanvas canvas(painter);
    canvas.Font = TestFont();
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    const QImage none;
    EXPECT_EQ(ActionButtonWidth(canvas, QString(), none, false), 17);
    EXPECT_EQ(ActionButtonWidth(canvas, QString(), none, true), 11);
    EXPECT_EQ(ActionButtonWidth(canvas, QString(), icon, true), 21);
    const int text = canvas.TextWidth(QStringLiteral("Выбор"));
    EXPECT_EQ(ActionButtonWidth(canvas, QStringLiteral("Выбор"), none, false), text + 9);
    EXPECT_EQ(ActionButtonWidth(canvas, QStringLiteral("Выбор"), icon, false), text + 20);
    // The fit stops at the rectangle's 30 pixels instead of returning the text width plus 20.
    EXPECT_EQ(ActionButtonFitWidth(canvas, QRect(0, 0, 30, 20), QStringLiteral("Выбор"), icon, false), 30);

    // A bare button at the right edge of the row.
    EXPECT_EQ(DrawActionButton(canvas, QRect(0, 0, 200, 20), false, false, QString(), true, false, icon, false), 21);
    painter.end();
    // The button takes the last 21 pixels of the 200-pixel row, so its first inked column is 179.
    EXPECT_EQ(InkBounds(target).left(), 200 - 21);
    EXPECT_FALSE(PixelsBounds(target, IsReddish).isEmpty());
}
