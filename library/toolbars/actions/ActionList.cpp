/*
 * Holds actions through QPointer, so one deleted by its parent simply drops out of the results,
 * and keeps category, custom flag and image index as dynamic properties on the QAction itself,
 * with no subclass needed.
 */
#include "library/toolbars/actions/ActionList.h"

#include <QVariant>

namespace {
constexpr char CategoryProperty[] = "Category";
constexpr char CustomActionProperty[] = "CustomAction";
constexpr char ImageIndexProperty[] = "ImageIndex";
}

QList<QAction *> TActionList::Actions() const
{
    QList<QAction *> alive;
    // Dead entries are skipped but stay stored, so a position in the result can differ from the
    // one in the member list.
    for (const QPointer<QAction> &action : actions)
        if (action)
            alive.append(action);
    return alive;
}

QAction *TActionList::FindAction(const QString &name) const
{
    for (QAction *action : Actions())
        if (action->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return action;
    return nullptr;
}

QString ActionCategory(const QAction &action)
{
    return action.property(CategoryProperty).toString();
}

void SetActionCategory(QAction &action, const QString &category)
{
    action.setProperty(CategoryProperty, category);
}

bool IsCustomAction(const QAction &action)
{
    return action.property(CustomActionProperty).toBool();
}

void SetCustomAction(QAction &action, bool custom)
{
    action.setProperty(CustomActionProperty, custom);
}

int ActionImageIndex(const QAction &action)
{
    const QVariant index = action.property(ImageIndexProperty);
    // An unset property would convert to 0, itself a possible index, hence the validity test.
    return index.isValid() ? index.toInt() : -1;
}

void SetActionImageIndex(QAction &action, int index)
{
    action.setProperty(ImageIndexProperty, index);
}
