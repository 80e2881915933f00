#pragma once

class TUserToolbar;

// The picture of a user toolbar in the customisation dialog: buttons from x = 11, a separator
// 11 pixels wide, any other button 23.
constexpr int StripFirstX = 11;
int StripItemWidth(const TUserToolbar &toolbar, int index);
int StripItemLeft(const TUserToolbar &toolbar, int index);
// The right end of the last button.
int StripEnd(const TUserToolbar &toolbar);
// The width the strip needs: 22 plus the buttons.
int StripWidth(const TUserToolbar &toolbar);

// The button whose right end is at or beyond x; -1 when none is, except that forDrop gives
// the item count (append) for an x less than 11 past the end.
int HitTestStrip(const TUserToolbar &toolbar, int x, bool forDrop);

// Where a drop at x inserts: the first button whose middle is at or beyond x (the mark at its
// left), else the end (the mark there) for an x less than 11 past it; Index -1 refuses.
struct StripDropPlace
{
    int Index = -1;
    int MarkX = 0;
};
StripDropPlace StripDropAt(const TUserToolbar &toolbar, int x);
