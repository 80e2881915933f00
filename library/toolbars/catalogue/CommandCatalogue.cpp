/*
 * Builds a two-level catalogue of commands: first the categories of modes, actions and macros,
 * then the commands of one chosen category. FillCommandCategories groups and sorts the actions at
 * once and stores them in their category, while modes and macros are listed afresh when
 * FillCommandList receives a category with their marker. The first pass also locates a given
 * toolbar item as a category index and a command index. Those indices fit the later list only
 * because both passes produce the commands in the same order.
 */
#include "library/toolbars/catalogue/CommandCatalogue.h"

#include "library/toolbars/actions/ActionList.h"
#include "library/toolbars/config/UserItem.h"
#include "library/toolbars/macros/VbaManager.h"

#include "library/map/modes/ModeHandlerInfo.h"
#include "library/map/view/Container.h"

#include <QMap>
#include <algorithm>

namespace {
const QString SeparatorEntry = QStringLiteral("[Разделитель]");
constexpr int ModesImage = 411;
constexpr int MacrosImage = 1114;
constexpr int DocumentCategoryImage = 214;
constexpr int GlobalCategoryImage = 223;

bool CaptionLess(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

int IndexIgnoringCase(const QStringList &names, const QString &name)
{
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QStringList ProjectMacros(TMacroProject *project)
{
    // Without a macro manager the list stays empty, so a macro category can exist with no commands
    // in it.
    QStringList macros;
    if (VbaManager)
        VbaManager->ListProjectMacros(project, macros, false);
    return macros;
}

// The categories of one action list; for the item's own list its category and command.
void AddActionCategories(bool isItemList, const TActionList *list, bool isGlobal, const TUserItem *item,
                         QList<TCommandCategory> &categories, int &categoryIndex, int &commandIndex)
{
    if (!list)
        return;
    // Each list is held by a shared pointer because the finished category keeps it after this
    // local map is gone. Names are grouped case-sensitively, so two spellings make two categories.
    QMap<QString, std::shared_ptr<QList<TCommand>>> byName;
    QStringList order;
    for (QAction *action : list->Actions()) {
        QString name = ActionCategory(*action);
        if (name.isEmpty())
            name = QStringLiteral("Команды");
        auto &commands = byName[name];
        // A null pointer means the name was just inserted by the lookup: the first action of a
        // category creates its list and registers the name once.
        if (!commands) {
            commands = std::make_shared<QList<TCommand>>();
            order.append(name);
        }
        TCommand command{IsCustomAction(*action) ? action->text() : QStringLiteral("Команда"), action, nullptr};
        // The upper bound puts an equal caption after those already present, so actions with the
        // same caption keep their list order.
        const auto at = std::upper_bound(commands->begin(), commands->end(), command,
                                         [](const TCommand &a, const TCommand &b) { return CaptionLess(a.Caption, b.Caption); });
        commands->insert(at, command);
    }
    // Names are compared with the suffix they will be shown with, since it can change the order:
    // "A" sorts before "A #1", but "A (общая)" sorts after "A #1 (общая)" because "#" precedes
    // "(".
    std::stable_sort(order.begin(), order.end(), [isGlobal](const QString &a, const QString &b) {
        const QString suffix = isGlobal ? QStringLiteral(" (общая)") : QString();
        return CaptionLess(a + suffix, b + suffix);
    });
    // Categories from earlier sources are already in the result, so the sorted position is offset
    // by their number: with 2 present, the second name here gets index 3.
    const int first = int(categories.size());
    for (int i = 0; i < order.size(); ++i) {
        const QString &name = order[i];
        const auto &commands = byName[name];
        categories.append({isGlobal ? name + QStringLiteral(" (общая)") : name,
                           isGlobal ? GlobalCategoryImage : DocumentCategoryImage, cmActions, commands});
        if (!isItemList || !item)
            continue;
        for (int c = 0; c < commands->size(); ++c) {
            const QAction *action = (*commands)[c].Action;
            if (action && action->objectName() == item->Name) {
                categoryIndex = first + i;
                // The category is marked for any action with the item's name, but the command only
                // for a custom one; otherwise commandIndex keeps its earlier value, -1 from
                // FillCommandCategories.
                for (int k = 0; k < commands->size(); ++k)
                    if ((*commands)[k].Action && IsCustomAction(*(*commands)[k].Action)
                        && (*commands)[k].Action->objectName() == item->Name) {
                        commandIndex = k;
                        break;
                    }
                break;
            }
        }
    }
}

void AddMacroCategory(const QString &name, TCategoryMarker marker, TMacroProject *project, const TUserItem *item,
                      std::uint8_t itemKind, QList<TCommandCategory> &categories, int &categoryIndex,
                      int &commandIndex)
{
    if (!project)
        return;
    // The index is taken before the append and so equals the position the new category is about to
    // get. A macro no longer in the project still selects its category, with commandIndex -1.
    if (item && item->Kind == itemKind) {
        commandIndex = IndexIgnoringCase(ProjectMacros(project), item->Name);
        categoryIndex = int(categories.size());
    }
    categories.append({name, MacrosImage, marker, nullptr});
}
}

QList<TCommand> ListContainerModes(const TCustomContainer &container)
{
    // Modes stay in handler order, unsorted, so a position in this list is also the handler's
    // index in the view.
    QList<TCommand> modes;
    for (int i = 0; i < container.GetModeHandlerCount(); ++i) {
        TContainerModeHandler *handler = container.GetModeHandler(i);
        modes.append({StripAmpersands(GetModeCaption(*handler)), nullptr, handler});
    }
    return modes;
}

QList<TCommandCategory> FillCommandCategories(const TCommandSources &sources, const TUserItem *item,
                                              int &categoryIndex, int &commandIndex)
{
    // Both stay -1 when there is no item or its source is absent; the helpers write them only on a
    // match of kind or name.
    categoryIndex = -1;
    commandIndex = -1;
    QList<TCommandCategory> categories;
    if (sources.Container) {
        if (item && item->Kind == ikViewMode) {
            const QList<TCommand> modes = ListContainerModes(*sources.Container);
            for (int i = 0; i < modes.size(); ++i)
                if (modes[i].Handler->GetName().compare(item->Name, Qt::CaseInsensitive) == 0) {
                    commandIndex = i;
                    break;
                }
            // Modes are the first category appended, hence index 0, which is set even if no
            // handler bears the item's name.
            categoryIndex = 0;
        }
        categories.append({QStringLiteral("Режимы работы"), ModesImage, cmViewModes, nullptr});
    }
    AddActionCategories(item && item->Kind == ikDocumentAction, sources.ActionList, false, item, categories,
                        categoryIndex, commandIndex);
    AddMacroCategory(QStringLiteral("Макросы"), cmDocumentMacros, sources.DocumentProject, item, ikDocumentMacro,
                     categories, categoryIndex, commandIndex);
    AddActionCategories(item && item->Kind == ikGlobalAction, sources.GlobalActionList, true, item, categories,
                        categoryIndex, commandIndex);
    AddMacroCategory(QStringLiteral("Макросы (общие)"), cmSharedMacros, sources.SharedProject, item, ikSharedMacro,
                     categories, categoryIndex, commandIndex);
    return categories;
}

QList<TCommand> FillCommandList(const TCommandCategory &category, const TCommandSources &sources,
                                bool addSeparator)
{
    QList<TCommand> commands;
    switch (category.Marker) {
    case cmDocumentMacros:
    case cmSharedMacros:
        // Macros carry neither action nor handler; the caption alone identifies them.
        for (const QString &macro :
             ProjectMacros(category.Marker == cmDocumentMacros ? sources.DocumentProject : sources.SharedProject))
            commands.append({macro, nullptr, nullptr});
        break;
    case cmViewModes:
        if (sources.Container)
            commands = ListContainerModes(*sources.Container);
        break;
    case cmActions:
        // Ampersands are stripped only now, after sorting, and the stored order is kept, so a
        // command index found earlier still points at the same action.
        if (category.Actions)
            for (const TCommand &command : *category.Actions)
                commands.append({StripAmpersands(command.Caption), command.Action, nullptr});
        break;
    }
    // The separator goes last so that it shifts no command index.
    if (addSeparator)
        commands.append({SeparatorEntry, nullptr, nullptr});
    return commands;
}
