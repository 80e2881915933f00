/*
 * Registers four clipboard names and keeps their numbers in one shared struct, all 0 until then.
 * Registering again gives the same numbers, because known names are looked up first.
 */
#include "library/map/registrations/ExFontClipboard.h"

#include "library/map/registrations/ClipboardFormats.h"

namespace {

TExFontClipboardFormats formats;

} // namespace

void RegisterExFontClipboardFormats()
{
    formats.Symbol = RegisterClipboardFormat(QStringLiteral("QuelmExFont Symbol"));
    formats.Line = RegisterClipboardFormat(QStringLiteral("QuelmExFont Line"));
    formats.Polygon = RegisterClipboardFormat(QStringLiteral("QuelmExFont Polygon"));
    formats.FiguresBlock = RegisterClipboardFormat(QStringLiteral("QuelmExFont Figures Block"));
}

const TExFontClipboardFormats &ExFontClipboardFormats()
{
    return formats;
}
