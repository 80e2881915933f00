/*
 * Implements the two kinds of toolbar in a configuration. A fixed toolbar is a thin link to a
 * control looked up by name under the host, while a user toolbar owns its items and carries a
 * numeric identifier. Items arrive through AddItem, which can fill gaps from an action, or through
 * AppendStoredItem, which leaves the fields to the stream reader. Running an item goes from the
 * button's tag to the item, then to the macro project its kind selects.
 */
#include "library/toolbars/config/DocToolbar.h"

#include "library/toolbars/actions/ActionList.h"
#include "library/toolbars/config/DocToolbars.h"
#include "library/toolbars/catalogue/CommandCatalogue.h"
#include "library/toolbars/docking/ToolbarHost.h"
#include "library/toolbars/editor/UserItemEditForm.h"
#include "library/toolbars/macros/VbaManager.h"

#include "library/map/view/Container.h"
#include "platform/base/Exception.h"
#include "platform/ui/drawing/CustomImageList.h"

#include <QToolBar>
#include <QVariant>
#include <algorithm>
#include <limits>

void TDocToolbar::Delete()
{
    // Remove destroys this object, so no member may be touched after the call.
    owner.Remove(*this);
}

QToolBar *TFixedToolbar::FindControl() const
{
    TToolbarHost *host = Toolbars().Host;
    if (!host)
        return nullptr;
    // Only direct children are searched, so a toolbar parented elsewhere or nested deeper is not
    // found and the caption methods fall back to the stored Caption.
    for (QToolBar *toolbar : host->findChildren<QToolBar *>(Qt::FindDirectChildrenOnly))
        if (toolbar->objectName() == Name)
            return toolbar;
    return nullptr;
}

QString TFixedToolbar::GetCaption() const
{
    if (const QToolBar *control = FindControl())
        return control->windowTitle();
    return Caption;
}

void TFixedToolbar::SetCaption(const QString &caption)
{
    if (QToolBar *control = FindControl())
        control->setWindowTitle(caption);
    Caption = caption;
}

TUserToolbar::TUserToolbar(TDocToolbars &owner) : TDocToolbar(owner)
{
    // The owner does not list this toolbar yet, so its own initial Id is not counted. With
    // identifiers 1 and 4 in the list the new one is 5; with no user toolbars it is 1.
    std::int32_t largest = 0;
    for (int i = 0; i < owner.GetCount(); ++i)
        if (const auto *user = dynamic_cast<const TUserToolbar *>(&owner.GetToolbar(i)))
            largest = std::max(largest, user->Id);
    if (largest < std::numeric_limits<std::int32_t>::max()) {
        Id = largest + 1;
        return;
    }
    // A stored configuration holds the largest identifier: the first free one is taken.
    for (Id = 1; owner.FindUserToolbar(Id); ++Id) {
    }
}

namespace {
// The item's presentation from its custom action, where the caller left it open.
void TakeFromAction(TUserItem &item, const QAction &action, int imageIndex, const QString &hint,
                    const QString &caption)
{
    if (!IsCustomAction(action))
        return;
    item.Caption = caption.isEmpty() ? action.text() : caption;
    item.Hint = hint.isEmpty() ? action.toolTip() : hint;
    item.ImageIndex = imageIndex != -1 ? imageIndex : ActionImageIndex(action);
}
}

TUserItem &TUserToolbar::AddItem(int index, std::uint8_t kind, int imageIndex, const QString &hint,
                                 const QString &caption, const QString &name)
{
    auto item = std::make_unique<TUserItem>();
    item->Kind = kind;
    item->Name = name;
    // Macros, separators and view modes keep what the caller gave, as does an action with caption,
    // hint and image all supplied. One gap is enough to send an action to the lookup below.
    if (kind > ikGlobalAction || (!caption.isEmpty() && !hint.isEmpty() && imageIndex != -1)) {
        item->Caption = StripAmpersands(caption);
        item->Hint = hint;
        item->ImageIndex = imageIndex;
    } else {
        const TActionList *list = kind == ikGlobalAction ? GlobalActionList.data()
                                                         : Toolbars().ActionList.data();
        if (const QAction *action = list ? list->FindAction(name) : nullptr)
            TakeFromAction(*item, *action, imageIndex, hint, caption);
    }
    if (index < 0 || index >= GetItemCount())
        index = GetItemCount();
    return **items.insert(items.begin() + index, std::move(item));
}

void TUserToolbar::MoveItem(int curIndex, int newIndex)
{
    if (curIndex < 0 || curIndex >= GetItemCount())
        return;
    // The target is the position after the move. With three items, moving 0 to 5 clamps to 2;
    // after the erase two items remain, and inserting at 2 puts the item last.
    newIndex = std::clamp(newIndex, 0, GetItemCount() - 1);
    auto item = std::move(items[std::size_t(curIndex)]);
    items.erase(items.begin() + curIndex);
    items.insert(items.begin() + newIndex, std::move(item));
}

void TUserToolbar::DeleteItem(int index)
{
    if (index >= 0 && index < GetItemCount())
        items.erase(items.begin() + index);
}

TUserItem &TUserToolbar::AppendStoredItem()
{
    items.push_back(std::make_unique<TUserItem>());
    return *items.back();
}

void TUserToolbar::RunItem(QObject *sender)
{
    // Tag 3 means index 2. A missing property reads as 0 and gives -1, which fails the range check
    // just like a null sender.
    const int index = sender ? sender->property("Tag").toInt() - 1 : -1;
    if (index < 0 || index >= GetItemCount())
        throw Exception(QStringLiteral("Неверное действие"));
    const TUserItem &item = GetItem(index);
    TMacroProject *project = item.Kind == ikDocumentMacro ? Toolbars().DocumentProject
                             : item.Kind == ikSharedMacro ? SharedProject
                                                          : nullptr;
    if (!project)
        throw Exception(QStringLiteral("Неверное действие"));
    if (VbaManager)
        VbaManager->RunMacro(project, item.Name);
}

bool TUserToolbar::EditItem(int index)
{
    const TCommandSources sources{Toolbars().ActionList, GlobalActionList, Toolbars().Container,
                                  Toolbars().DocumentProject, SharedProject};
    return EditUserItem(GetItem(index), sources, ToolbarImages);
}
