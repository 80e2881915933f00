/*
 * Climbs from the widget itself through its parents; the nearest form decides, and none gives
 * false.
 */
#include "platform/ui/forms/FormLoading.h"

#include "platform/ui/forms/Form.h"

bool IsLoadingInForm(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (const auto *form = qobject_cast<const TForm *>(w))
            return form->isLoading();
    return false;
}
