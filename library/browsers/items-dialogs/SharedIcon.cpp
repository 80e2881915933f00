/*
 * Turns one picture of the shared image list into an icon, after checking that the list has it.
 */
#include "library/browsers/items-dialogs/SharedIcon.h"

#include "library/trees/images/SharedImageList.h"

#include <QPixmap>

QIcon SharedIcon(int index)
{
    const TCustomImageList *images = GetQuelmImageResources()->ImageList();
    if (!images || !images->HasImage(index))
        return {};
    return QIcon(QPixmap::fromImage(images->Image(index)));
}
