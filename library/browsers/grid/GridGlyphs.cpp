/*
 * Builds the grid's glyph pixmaps from compiled-in XPM art and hands out one shared list. The
 * first call to GetGridGlyphs makes them all, and later calls return a reference to the same
 * static list. QPixmap needs a QGuiApplication, so the first call must come after the application
 * object exists.
 */
#include "library/browsers/grid/GridGlyphs.h"

#include <QBitmap>

// The glyph art, as XPM sources.
#include "library/browsers/grid/resources/qz_dbg_blob.xpm"
#include "library/browsers/grid/resources/qz_dbg_blob_empty.xpm"
#include "library/browsers/grid/resources/qz_dbg_checked.xpm"
#include "library/browsers/grid/resources/qz_dbg_grayed.xpm"
#include "library/browsers/grid/resources/qz_dbg_memo.xpm"
#include "library/browsers/grid/resources/qz_dbg_memo_empty.xpm"
#include "library/browsers/grid/resources/qz_dbg_ole.xpm"
#include "library/browsers/grid/resources/qz_dbg_ole_empty.xpm"
#include "library/browsers/grid/resources/qz_dbg_pict.xpm"
#include "library/browsers/grid/resources/qz_dbg_pict_empty.xpm"
#include "library/browsers/grid/resources/qz_dbg_unchecked.xpm"

namespace {

QPixmap TransparentGlyph(const char *const *xpm)
{
    QPixmap glyph(xpm);
    glyph.setMask(glyph.createMaskFromColor(QColor(0x80, 0x80, 0x00)));
    return glyph;
}

QVector<QPixmap> MakeGlyphs()
{
    // The order here is the glyph index: four kinds, the same four for NULL, then the check marks,
    // so ggChecked (8) is the ninth entry.
    const char *const *sources[] = {
        QZ_DBG_BLOB, QZ_DBG_MEMO, QZ_DBG_PICT, QZ_DBG_OLE,
        QZ_DBG_BLOB_EMPTY, QZ_DBG_MEMO_EMPTY, QZ_DBG_PICT_EMPTY, QZ_DBG_OLE_EMPTY,
        QZ_DBG_CHECKED, QZ_DBG_UNCHECKED, QZ_DBG_GRAYED};
    QVector<QPixmap> glyphs;
    for (const char *const *source : sources)
        glyphs << TransparentGlyph(source);
    return glyphs;
}

}

const QVector<QPixmap> &GetGridGlyphs()
{
    static const QVector<QPixmap> glyphs = MakeGlyphs();
    return glyphs;
}
