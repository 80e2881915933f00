/*
 * Splits a column title's rectangle between its caption and an expand arrow, mirroring both for
 * right-to-left grids.
 */
#include "library/browsers/grid/TitleLayout.h"

namespace {

TAlignment Mirrored(TAlignment alignment)
{
    switch (alignment) {
    case taLeftJustify:
        return taRightJustify;
    case taRightJustify:
        return taLeftJustify;
    default:
        return alignment;
    }
}

} // namespace

TTitleLayout LayOutTitle(const QRect &textRect, int arrowWidth, bool expandable, bool expanded, bool rightToLeft,
                         TAlignment alignment)
{
    TTitleLayout layout;
    layout.Text = textRect;
    layout.Alignment = rightToLeft ? Mirrored(alignment) : alignment;
    if (!expandable || textRect.width() <= arrowWidth)
        return layout;
    // Collapsed on a left-to-right grid is false == false, so the arrow points right; expanding or
    // mirroring alone turns it left.
    const bool pointsRight = expanded == rightToLeft;
    layout.Arrow = pointsRight ? Qt::RightArrow : Qt::LeftArrow;
    if (rightToLeft) {
        layout.ArrowSquare = QRect(textRect.left(), textRect.top(), arrowWidth, textRect.height());
        layout.Text.setLeft(textRect.left() + arrowWidth);
    } else {
        // QRect::right() is left + width - 1, hence the + 1: for text 0..99 and a 16 wide arrow
        // the square covers 84..99 and the text ends at 83.
        layout.ArrowSquare = QRect(textRect.right() - arrowWidth + 1, textRect.top(), arrowWidth, textRect.height());
        layout.Text.setRight(textRect.right() - arrowWidth);
    }
    return layout;
}
