/*
 * Holds the table of point-input commands and builds the popup menu from it. Each action carries
 * its command number and passes it to the caller's choose function when triggered, so the menu
 * itself carries out no command. The numbers of the coordinate entries are the ones
 * TrackKeyCommand returns for the same keys, so the two tables have to change together.
 */
#include "library/map/tracking/TrackMenu.h"

#include "library/trees/images/SharedImageList.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>

const std::vector<TTrackMenuEntry> &TrackMenuEntries()
{
    static const std::vector<TTrackMenuEntry> entries{
        {"Отменить ввод", 16, "Esc", 0},
        {"Закончить", 18, "Return", 1},
        {"Удалить последнюю точку", 8, "Backspace", 2},
        {"", -1, "", -1},
        {"По координатам...", 1733, "Space", 21},
        {"", -1, "", -1},
        {"По промерам...", 1571, "Ins", 10},
        {"Пересечение двух отрезков...", 1580, "1", 19},
        {"По трем точкам...", 1572, "2", 11},
        {"", -1, "", -1},
        {"Полярная засечка...", 1573, "3", 12},
        {"Линейная засечка...", 1574, "4", 13},
        {"Прямая угловая засечка...", 1575, "5", 14},
        {"Обратная угловая засечка...", 1637, "6", 20},
        {"", -1, "", -1},
        {"Створная засечка...", 1576, "7", 15},
        {"Параллельно створу...", 1577, "8", 16},
        {"Перпендикуляр в створ...", 1578, "9", 17},
        {"Перпендикуляр от створа...", 1579, "0", 18},
    };
    return entries;
}

// The returned pointer owns the menu even when a parent is given, so release it before the parent
// is destroyed.
std::unique_ptr<QMenu> BuildTrackMenu(QWidget *parent, int pointCount,
                                      const std::function<void(int command)> &choose)
{
    auto menu = std::make_unique<QMenu>(parent);
    menu->setObjectName(QStringLiteral("TrackMenu"));
    for (const TTrackMenuEntry &entry : TrackMenuEntries()) {
        // Separators are recognised by the negative command, not by the empty caption.
        if (entry.Command < 0) {
            menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(QIcon(SharedImageResourcePath(entry.ImageIndex)),
                                          QString::fromUtf8(entry.Caption));
        action->setShortcut(QKeySequence(QString::fromLatin1(entry.ShortCut)));
        action->setData(entry.Command);
        if (entry.Command == 2)
            action->setEnabled(pointCount > 1);
        const int command = entry.Command;
        // The lambda keeps its own copy of choose, since the caller's function may be gone by the
        // time of the click. With the menu as context, the connection ends with it.
        QObject::connect(action, &QAction::triggered, menu.get(), [choose, command] { choose(command); });
    }
    return menu;
}
