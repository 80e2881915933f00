/*
 * Adds a command's shortcut in brackets to its hint, in the platform's own notation, and gives the
 * hint back unchanged when there is no shortcut text to add.
 */
#include "library/trees/menubutton/MenuButton.h"

#include "platform/ui/forms/Hints.h"

QString GetHintWithShortCut(const QString &Hint, TShortCut ShortCut)
{
    if (Hint.isEmpty() || !ApplicationHintShortCuts() || ShortCut == 0)
        return Hint;
    const QString text = ShortCutToKeySequence(ShortCut).toString(QKeySequence::NativeText);
    return text.isEmpty() ? Hint : QStringLiteral("%1 (%2)").arg(Hint, text);
}
