/*
 * Paints button backgrounds as a vertical gradient with a frame, using the menu colours in force
 * at each call. The painter version does the work and the canvas version forwards to it. The
 * start-up function hooks the same drawing into the platform's toolbar painting, so it has to run
 * before toolbars can use it.
 */
#include "library/controls/drawing/ColorBlending.h"
#include "library/controls/drawing/ImageDrawing.h"
#include "library/controls/drawing/MenuColors.h"
#include "library/trees/menubutton/MenuButton.h"
#include "platform/ui/drawing/Canvas.h"
#include "platform/ui/events/PlatformHooks.h"

#include <QMetaType>
#include <QPainter>

void DrawRibbonStyleElement(std::uint8_t Kind, QPainter &Painter, const QRect &Rect)
{
    const TMenuColors &colors = MenuColors();
    const TColor selected = colors.GetSelectedColor();
    const TColor frame = colors.GetSelectedFrameColor();
    const TColor deep = BlendColors(selected, frame, 1, 1);
    switch (Kind) {
    case 0:
        GradientFillRect(Painter, colors.GetMenuColor(), colors.GetBarColor(), gdVertical, Rect);
        // The normal state returns before the frame is drawn.
        return;
    case 2:
        GradientFillRect(Painter, Colors::clWhite, selected, gdVertical, Rect);
        break;
    case 4:
        GradientFillRect(Painter, selected, deep, gdVertical, Rect);
        break;
    case 5:
        // The pressed look is the down gradient with its two colours swapped.
        GradientFillRect(Painter, deep, selected, gdVertical, Rect);
        break;
    default:
        // A kind without a look of its own, such as 1 or 3, paints nothing, not even the frame.
        return;
    }
    // The caller's pen and brush are put back afterwards, since the caller goes on drawing with
    // the same painter.
    Painter.save();
    Painter.setPen(ColorToQColor(frame));
    Painter.setBrush(Qt::NoBrush);
    Painter.drawRect(Rect.adjusted(0, 0, -1, -1));
    Painter.restore();
}

void DrawRibbonStyleElement(std::uint8_t Kind, TCanvas &Canvas, const QRect &Rect)
{
    DrawRibbonStyleElement(Kind, Canvas.Painter(), Rect);
}

void InitializeMenuButtonUnit()
{
    qRegisterMetaType<TMenuButton *>("TMenuButton*");
    DropDownArrowPainter = [](std::uint8_t Kind, TCanvas &Canvas, const QRect &Rect) {
        DrawRibbonStyleElement(Kind, Canvas, Rect);
    };
}
