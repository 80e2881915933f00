/*
 * Asks the nearest TForm at or above the widget whether it is loading; without such a form, or for
 * null, the answer is false.
 */
#include "platform/ui/FormLoading.h"

#include "platform/ui/Form.h"

bool IsLoadingInForm(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (const auto *form = qobject_cast<const TForm *>(w))
            return form->isLoading();
    return false;
}
