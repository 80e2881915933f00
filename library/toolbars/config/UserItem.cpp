/*
 * Strips the ampersands that mark mnemonics in captions, doubled ones included.
 */
#include "library/toolbars/config/UserItem.h"

QString StripAmpersands(const QString &text)
{
    QString stripped = text;
    stripped.remove(QLatin1Char('&'));
    return stripped;
}
