/*
 * Checks how the command catalogue groups actions, map modes and macros into categories, and how
 * it finds the position of a toolbar item among them. The tests build sources from the shared
 * fixtures, call FillCommandCategories and compare names, images and the two indexes it writes
 * back. Names and Captions reduce the results to string lists so that order and content are
 * compared at once.
 */
#include "library/toolbars/catalogue/CommandCatalogue.h"
#include "library/toolbars/config/UserItem.h"
#include "library/toolbars/tests/ToolbarFixtures.h"

#include <gtest/gtest.h>

namespace {
QStringList Names(const QList<TCommandCategory> &categories)
{
    QStringList names;
    for (const TCommandCategory &category : categories)
        names.append(category.Name);
    return names;
}

QStringList Captions(const QList<TCommand> &commands)
{
    QStringList captions;
    for (const TCommand &command : commands)
        captions.append(command.Caption);
    return captions;
}

// A document list of three categories and a global list with an action without category.
struct Lists
{
    // The owners are declared before their lists, so they are constructed first and destroyed
    // last.
    QObject form;
    TActionList document{&form};
    QObject application;
    TActionList global{&application};
    Lists()
    {
        // The two "Файл" actions are kept apart by another category, so grouping has to gather
        // them, and acHidden is the one action that is not custom.
        AddAction(form, document, QStringLiteral("acPrint"), QStringLiteral("&Печать"), QStringLiteral("Файл"));
        AddAction(form, document, QStringLiteral("acZoom"), QStringLiteral("Масштаб"), QStringLiteral("Вид"));
        AddAction(form, document, QStringLiteral("acOpen"), QStringLiteral("Открыть"), QStringLiteral("Файл"));
        AddAction(form, document, QStringLiteral("acHidden"), QStringLiteral("Скрытая"), QStringLiteral("Правка"), false);
        AddAction(form, document, QStringLiteral("acCopy"), QStringLiteral("Копировать"), QStringLiteral("Правка"));
        AddAction(application, global, QStringLiteral("acExit"), QStringLiteral("Выход"), QString());
    }
};
}

TEST(CommandCatalogue, ActionCategoriesAreSortedWithTheirCommands)
{
    Lists lists;
    // Starting from 0 shows that the call itself writes -1 when no item is given.
    int category = 0;
    int command = 0;
    const QList<TCommandCategory> categories =
        FillCommandCategories({&lists.document, &lists.global, nullptr, nullptr, nullptr}, nullptr, category, command);
    // The document's categories come sorted, and the global action without a category lands in one
    // of its own after them.
    EXPECT_EQ(Names(categories), (QStringList{"Вид", "Правка", "Файл", "Команды (общая)"}));
    EXPECT_EQ(category, -1);
    EXPECT_EQ(command, -1);
    EXPECT_EQ(categories[0].ImageIndex, 214);
    EXPECT_EQ(categories[3].ImageIndex, 223);
    // The non-custom acHidden is missing here, and the list begins with a "Команда" entry. The
    // next check shows the ampersand gone from "&Печать" and the separator added at the end on
    // request.
    EXPECT_EQ(Captions(*categories[1].Actions), (QStringList{"Команда", "Копировать"}));
    EXPECT_EQ(Captions(FillCommandList(categories[2], {}, true)), (QStringList{"Печать", "Открыть", "[Разделитель]"}));
}

TEST(CommandCatalogue, FindsTheCategoryAndCommandOfAnItem)
{
    Lists lists;
    TCustomContainer view;
    AddMode(view, QStringLiteral("ZoomIn"), QStringLiteral("&Увеличить"));
    AddMode(view, QStringLiteral("Pan"), QStringLiteral("Сдвиг"));
    const TCommandSources sources{&lists.document, &lists.global, &view, nullptr, nullptr};
    struct Case
    {
        std::uint8_t Kind;
        const char *Name;
        int Category;
        int Command;
    };
    // With a view given, its modes take index 0 and push the rest on: "Вид" 1, "Правка" 2, "Файл"
    // 3, global 4. "pan" finds "Pan" despite its case. An unknown action gives -1 twice, while
    // acHidden still finds its category but no command.
    const Case cases[] = {
        {ikDocumentAction, "acPrint", 3, 0}, {ikDocumentAction, "acOpen", 3, 1}, {ikViewMode, "pan", 0, 1},
        {ikGlobalAction, "acExit", 4, 0},    {ikDocumentAction, "acGone", -1, -1}, {ikDocumentAction, "acHidden", 2, -1},
    };
    for (const Case &c : cases) {
        TUserItem item;
        item.Kind = c.Kind;
        item.Name = QString::fromLatin1(c.Name);
        int category = 0;
        int command = 0;
        const QList<TCommandCategory> categories = FillCommandCategories(sources, &item, category, command);
        EXPECT_EQ(categories.first().Name, QStringLiteral("Режимы работы"));
        EXPECT_EQ(categories.first().ImageIndex, 411);
        EXPECT_EQ(category, c.Category) << c.Name;
        EXPECT_EQ(command, c.Command) << c.Name;
    }
    EXPECT_EQ(Captions(ListContainerModes(view)), (QStringList{"Увеличить", "Сдвиг"}));
}

TEST(CommandCatalogue, MacroCategoriesListTheProjectsMacros)
{
    // Macros count as available just while a manager is active, so the host must exist before the
    // categories are filled.
    ActiveMacroHost host;
    FixedProject document;
    FixedProject shared;
    TUserItem item;
    item.Kind = ikSharedMacro;
    // The lower-case spelling must still match "Module2.Other", which is third in the shared
    // project's list, hence command 2 in category 1.
    item.Name = QStringLiteral("module2.other");
    int category = 0;
    int command = 0;
    const TCommandSources sources{nullptr, nullptr, nullptr, &document, &shared};
    const QList<TCommandCategory> categories = FillCommandCategories(sources, &item, category, command);
    EXPECT_EQ(Names(categories), (QStringList{"Макросы", "Макросы (общие)"}));
    EXPECT_EQ(categories[0].ImageIndex, 1114);
    EXPECT_EQ(category, 1);
    EXPECT_EQ(command, 2);
    EXPECT_EQ(Captions(FillCommandList(categories[0], sources, false)),
              (QStringList{"Module1.Run", "Module1.Stop", "Module2.Other"}));
}
