/*
 * Hides TColorSelector behind plain QWidget functions; BackColor casts unchecked, so pass it only
 * a widget made by CreateBackColorSelector.
 */
#include "library/toolbars/editor/BackColorSelector.h"

#include "library/trees/selectors/ColorSelector.h"

QWidget *CreateBackColorSelector(QWidget *parent, TColor color, std::function<void()> onChange)
{
    auto *selector = new TColorSelector(parent);
    selector->SetColor(color);
    selector->OnChange = [onChange = std::move(onChange)](TCustomSelector *) { onChange(); };
    return selector;
}

TColor BackColor(const QWidget &selector)
{
    return static_cast<const TColorSelector &>(selector).Color();
}
