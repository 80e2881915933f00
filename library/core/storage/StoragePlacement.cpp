/*
 * Turns a window placement into stored text and back, and works out where a form goes when no
 * placement is stored. PlacementText joins numbers with commas and PlacementNumbers splits them
 * again, so a list read with its own count survives the round trip. The state functions translate
 * between TWindowState and show command numbers. The functions depend on nothing but their
 * arguments.
 */
#include "library/core/storage/StoragePlacement.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// DefaultWindowRect compares a plain int with these values, Center = 0 to Bottom = 8, so their
// order is part of its contract.
enum PositionInGroup { Center, Left, LeftTop, LeftBottom, Top, Right, RightTop, RightBottom, Bottom };

const int swShowNormal = 1;
const int swShowMinimized = 2;
const int swShowMaximized = 3;
const int swMinimize = 6;

} // namespace

QList<int> PlacementNumbers(const QString &text, int count)
{
    static const QRegularExpression separators(QStringLiteral("[ ,]"));
    const QStringList words = text.split(separators, Qt::SkipEmptyParts);
    QList<int> numbers;
    // The result has count entries whatever the text holds, so callers can index it: "1, 2,x" with
    // count 4 gives 1, 2, 0, 0.
    for (int i = 0; i < count; ++i) {
        bool ok = false;
        const int number = i < words.size() ? words[i].toInt(&ok, 10) : 0;
        numbers.append(ok ? number : 0);
    }
    return numbers;
}

QString PlacementText(const QList<int> &numbers)
{
    QStringList words;
    for (int number : numbers)
        words.append(QString::number(number));
    return words.join(QLatin1Char(','));
}

int ShowCmdOf(TWindowState state)
{
    switch (state) {
    case wsMinimized:
        return swShowMinimized;
    case wsMaximized:
        return swShowMaximized;
    case wsNormal:
        break;
    }
    return swShowNormal;
}

TWindowState WindowStateOfShowCmd(int showCmd)
{
    if (showCmd == swShowMinimized || showCmd == swMinimize)
        return wsMinimized;
    if (showCmd == swShowMaximized)
        return wsMaximized;
    return wsNormal;
}

TRect DefaultWindowRect(int positionInGroup, const TRect &reference, int width, int height)
{
    const int centredLeft = (reference.Left + reference.Right - width) / 2;
    const int centredTop = (reference.Top + reference.Bottom - height) / 2;
    TRect rect;
    switch (positionInGroup) {
    case Left:
    case LeftTop:
    case LeftBottom:
        rect.Left = reference.Left;
        break;
    case Right:
    case RightTop:
    case RightBottom:
        rect.Left = reference.Right - width;
        break;
    // Center, Top, Bottom and unknown values are centred across: a width of 300 in 0 to 1000 gives
    // Left 350.
    default:
        rect.Left = centredLeft;
        break;
    }
    switch (positionInGroup) {
    case LeftBottom:
    case RightBottom:
    case Bottom:
        rect.Top = reference.Bottom - height;
        break;
    case LeftTop:
    case Top:
    case RightTop:
        rect.Top = reference.Top;
        break;
    default:
        rect.Top = centredTop;
        break;
    }
    rect.Right = rect.Left + width;
    rect.Bottom = rect.Top + height;
    return rect;
}
