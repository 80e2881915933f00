/*
 * Derives a scale's Ctrl shortcut from KeyIndex and appends it to the scale text, computing both
 * on each call.
 */
#include "library/map/composition/StandardScale.h"

#include "library/controls/edits/ScaleTexts.h"

TShortCut TStandardScale::GetShortCut() const
{
    if (KeyIndex < 1 || KeyIndex > 10)
        return 0;
    const int digit = KeyIndex == 10 ? 0 : KeyIndex;
    // KeyIndex 3 gives Ctrl with '3', and 10 gives Ctrl with '0'.
    return static_cast<TShortCut>(scCtrl | ('0' + digit));
}

QString TStandardScale::GetText() const
{
    QString text = ScaleToText(Scale);
    if (const TShortCut shortCut = GetShortCut())
        text += QStringLiteral(" (") + ShortCutToKeySequence(shortCut).toString() +
                QLatin1Char(')');
    return text;
}
