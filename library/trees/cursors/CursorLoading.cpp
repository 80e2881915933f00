/*
 * Fills the screen cursor table from PNG resources and records the cursor names. The queue
 * functions only put the loaders into the deferred list; InitCursors, once run, registers the
 * standard names and then sends each entry of the cursor table through LoadResourceCursor. The
 * colour pipette takes a shorter path: its resource name gets no prefix and its name is not
 * registered.
 */
#include "library/trees/cursors/CursorLoading.h"

#include "library/core/system/DeferredStartup.h"
#include "library/trees/cursors/CompositeCursor.h"
#include "library/trees/cursors/CursorImages.h"
#include "library/trees/cursors/CursorNames.h"
#include "library/trees/cursors/CursorResources.h"
#include "platform/ui/forms/MessageDlg.h"

#include <QPixmap>

#include <cstdlib>

namespace {

// The hot spot of a resource of the cursor table; 0,0 for a name it does not hold.
QPoint HotSpotOf(const QString &resourceName)
{
    // The pipette is compared by its bare name and the others with the CURSOR_ prefix, just as the
    // two loaders pass them.
    if (resourceName == QLatin1String(ColorSelectCursorResource.Name))
        return {ColorSelectCursorResource.HotX, ColorSelectCursorResource.HotY};
    for (const TCursorResource &cursor : OwnCursorResources)
        if (resourceName == QStringLiteral("CURSOR_") + QLatin1String(cursor.Name))
            return {cursor.HotX, cursor.HotY};
    return {};
}

void LoadCursorResource(TCursor id, const QString &resourceName)
{
    const QPixmap picture(QStringLiteral(":/cursors/%1.png").arg(resourceName));
    if (picture.isNull()) {
        MessageDlg(QStringLiteral("Курсор \"%1\" в ресурсе отсутствует. Программа не может быть запущена")
                       .arg(resourceName),
                   mtError, mbOK);
        // The halt function can be replaced by one that returns; the return below then keeps a
        // null picture out of the cursor table.
        ProgramHaltAfterMissingCursor()();
        return;
    }
    const QPoint hotSpot = HotSpotOf(resourceName);
    SetScreenCursor(id, QCursor(picture, hotSpot.x(), hotSpot.y()));
}

} // namespace

TProgramHalt &ProgramHaltAfterMissingCursor()
{
    static TProgramHalt halt = [] { std::exit(EXIT_FAILURE); };
    return halt;
}

void LoadResourceCursor(TCursor Id, const QString &ResName)
{
    // The name is registered before the picture is loaded, so it stays in the list even if the
    // resource is missing and the halt function returns.
    RegisterCursorName(Id, OwnCursorName(ResName));
    LoadCursorResource(Id, QStringLiteral("CURSOR_") + ResName);
}

void InitCursors()
{
    RegisterStandardCursorNames();
    for (const TCursorResource &cursor : OwnCursorResources)
        LoadResourceCursor(cursor.Id, QString::fromLatin1(cursor.Name));
}

void InitColorSelectCursor()
{
    LoadCursorResource(ColorSelectCursorResource.Id, QString::fromLatin1(ColorSelectCursorResource.Name));
}

void QueueColorSelectCursorLoader()
{
    RegisterUnitProc(InitColorSelectCursor, 0);
}

void QueueCursorLoader()
{
    RegisterUnitProc(InitCursors, 0);
}

void FinalizeCursors()
{
    FreeCursorImages();
    FreeCompositeCursor();
    ClearCursorNames();
}
