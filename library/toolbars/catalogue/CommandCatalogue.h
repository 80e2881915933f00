#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <memory>

class QAction;
class TActionList;
class TContainerModeHandler;
class TCustomContainer;
class TMacroProject;
struct TUserItem;

// One command a user toolbar button can run: an action, a view mode or a macro (by name
// only); the separator entry "[Разделитель]" has neither.
struct TCommand
{
    QString Caption;
    QPointer<QAction> Action;
    TContainerModeHandler *Handler = nullptr;
};

// What identifies a category: its marker, or for action categories the category's actions
// sorted by caption.
enum TCategoryMarker { cmActions = 0, cmDocumentMacros = 1, cmSharedMacros = 2, cmViewModes = 3 };

struct TCommandCategory
{
    QString Name;
    int ImageIndex = -1;
    TCategoryMarker Marker = cmActions;
    std::shared_ptr<QList<TCommand>> Actions;
};

// Where the commands come from.
struct TCommandSources
{
    TActionList *ActionList = nullptr;
    TActionList *GlobalActionList = nullptr;
    TCustomContainer *Container = nullptr;
    TMacroProject *DocumentProject = nullptr;
    TMacroProject *SharedProject = nullptr;
};

// The categories in the order the dialogs show them: the view modes, the document's action
// categories, its macros, the global action categories, the shared macros. For an item, its
// category and command index (-1 when not found).
QList<TCommandCategory> FillCommandCategories(const TCommandSources &sources, const TUserItem *item,
                                              int &categoryIndex, int &commandIndex);
// The commands of a category, captions without "&"; with addSeparator "[Разделитель]" ends
// the list.
QList<TCommand> FillCommandList(const TCommandCategory &category, const TCommandSources &sources,
                                bool addSeparator);
// The view's mode handlers in its order, their captions without "&".
QList<TCommand> ListContainerModes(const TCustomContainer &container);
