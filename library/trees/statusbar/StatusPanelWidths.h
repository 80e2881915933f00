#pragma once

// The width rules of the status bar's self-sizing panels, apart from the widget.

// The width of an auto-sized panel whose caption measures CaptionWidth: the caption + 7, at
// least MinAutoWidth. With a granularity G > 0 the current width is kept while it lies within
// [W, W + 2G]; outside it the width becomes W + G, so a caption that changes a little does not
// make the panels jump.
int AutoSizedPanelWidth(int CaptionWidth, int MinAutoWidth, int Granularity, int CurrentWidth);

// What the float panel gets: the bar's width less the auto-sized panels, the bar's height
// (the size grip) and 10, never below 0. Fixed-width panels are not subtracted.
int FloatPanelWidth(int BarWidth, int BarHeight, int AutoSizedSum);
