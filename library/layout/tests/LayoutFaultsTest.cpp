/*
 * Tests the layout check itself by building one small window twice, first with faults planted in
 * it and then without, and comparing the messages with what was planted.
 */
#include "platform/testing/LayoutFaults.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The check finds each fault a person would see in a window built with them, and nothing in
// the same window built right.
TEST(LayoutFaults, NamesCutCaptionsOverlapsAndRawAmpersands)
{
    for (const bool faulty : {true, false}) {
        QWidget window;
        window.resize(300, 200);
        auto *caption = new QLabel(QStringLiteral("Панели &инструментов:"), &window);
        caption->setObjectName(QStringLiteral("Caption"));
        caption->setGeometry(5, 5, faulty ? 40 : 200, 16);
        auto *edit = new QLineEdit(&window);
        // When faulty, the caption spans x from 5 to 45 and the edit starts at 30, so they overlap
        // by 15 pixels; otherwise the caption ends at 205 and the edit starts at 210.
        edit->setGeometry(faulty ? 30 : 210, 5, 80, 20);
        // Only with a buddy does QLabel treat "&" as a shortcut mark; without one it draws the
        // character.
        if (!faulty)
            caption->setBuddy(edit);
        auto *check = new QCheckBox(QStringLiteral("Хранить форматирующие символы"), &window);
        check->setGeometry(5, 40, faulty ? 60 : 280, 20);
        auto *list = new QListWidget(&window);
        list->setGeometry(5, 70, 200, 100);
        list->addItem(faulty ? QStringLiteral("&Удалить") : QStringLiteral("Удалить"));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const QString faults = LayoutFaults(window).join(u'\n');
        // Each fragment must appear in the faulty window and be absent from the right one.
        for (const char *fault : {"QLabel Caption shows a raw", "QLabel Caption is", "overlap", "QCheckBox",
                                  "QListWidget (unnamed) shows a raw"})
            EXPECT_EQ(faults.contains(QLatin1String(fault)), faulty) << fault << "\n" << faults.toStdString();
    }
}

} // namespace
