/*
 * Writes one set of enabled or disabled colours into a widget's palette, keeping its other roles.
 */
#include "library/controls/combos/ComboColors.h"

#include "platform/base/Color.h"

#include <QWidget>

void SetComboColors(QWidget *widget, bool enabled)
{
    QPalette colors = widget->palette();
    const QColor text = ColorToQColor(enabled ? Colors::clWindowText : Colors::clGrayText);
    const QColor base = ColorToQColor(enabled ? Colors::clWindow : Colors::clBtnFace);
    // All three groups get the same colours, so the look depends on the enabled argument alone and
    // not on the group Qt picks when painting.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colors.setColor(group, QPalette::Text, text);
        colors.setColor(group, QPalette::ButtonText, text);
        colors.setColor(group, QPalette::Base, base);
        colors.setColor(group, QPalette::Button, base);
        colors.setColor(group, QPalette::PlaceholderText, ColorToQColor(Colors::clGrayText));
    }
    widget->setPalette(colors);
}
