/*
 * Works on a QFont held by value, turning its size and four style switches into plain values that
 * can be stored.
 */
#include "library/core/storage/PropsStorageFont.h"

void TFontProperties::SetSize(int value)
{
    // Size() reports -1 for a pixel-sized font, so loading that value leaves the size alone.
    if (value > 0)
        font.setPointSize(value);
}

TFontProperties::TFontStyles TFontProperties::Style() const
{
    TFontStyles style;
    style.setFlag(fsBold, font.bold());
    style.setFlag(fsItalic, font.italic());
    style.setFlag(fsUnderline, font.underline());
    style.setFlag(fsStrikeOut, font.strikeOut());
    return style;
}

void TFontProperties::SetStyle(TFontStyles value)
{
    font.setBold(value.testFlag(fsBold));
    font.setItalic(value.testFlag(fsItalic));
    font.setUnderline(value.testFlag(fsUnderline));
    font.setStrikeOut(value.testFlag(fsStrikeOut));
}
