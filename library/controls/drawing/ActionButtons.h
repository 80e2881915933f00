#pragma once

#include <QImage>
#include <QRect>
#include <QString>

class TCanvas;

// The small buttons of property rows: an optional image and a one-line text in a push-button
// frame. Image is the button's image, or a null image for none.

// 17 pixels for a bare button (11 when narrow), 21 with an image; with text, the text's width
// plus 9, or plus 20 with an image.
int ActionButtonWidth(TCanvas &Canvas, const QString &Text, const QImage &Image, bool Narrow);
// ActionButtonWidth, at most the rectangle's width.
int ActionButtonFitWidth(TCanvas &Canvas, const QRect &Rect, const QString &Text, const QImage &Image, bool Narrow);
// Draws the button at Rect's right (AtRight) or left edge and returns its width. A pressed
// button is drawn pushed in; a disabled one has a faded image and grey text.
int DrawActionButton(TCanvas &Canvas, const QRect &Rect, bool Pressed, bool Disabled, const QString &Text,
                     bool AtRight, bool Hot, const QImage &Image, bool Narrow);
