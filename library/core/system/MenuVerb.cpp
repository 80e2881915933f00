/*
 * Builds a QAction from a verb record, carrying what QAction has no field for as dynamic
 * properties.
 */
#include "library/core/system/MenuVerb.h"

#include <QAction>
#include <QFont>

QAction *CreateMenuItemFromVerb(const TMenuVerb &verb, QObject *owner)
{
    auto *item = new QAction(verb.Caption, owner);
    // A QAction counts as checked only while it is checkable, so a verb with Checked alone must
    // make it checkable too.
    item->setCheckable(verb.Checked || verb.RadioItem);
    item->setChecked(verb.Checked);
    item->setEnabled(!verb.Disabled);
    item->setShortcut(ShortCutToKeySequence(verb.ShortCut));
    item->setVisible(verb.Visible);
    item->setProperty("Default", verb.Default);
    item->setProperty("RadioItem", verb.RadioItem);
    item->setProperty("ImageIndex", verb.ImageIndex);
    if (verb.Default) {
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
    }
    return item;
}
