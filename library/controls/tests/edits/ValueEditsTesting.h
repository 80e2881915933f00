#pragma once

#include "library/controls/edits/ComplexEditTypes.h"
#include "library/controls/edits/ModifyTimer.h"
#include "platform/base/FormatSettings.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using Modifies = std::vector<std::pair<TModifyReason, QString>>;

// A shown form with the edit under test and a second control to move the focus to; the
// edit's notifications are collected with the text of their moment. The locale's decimal
// separator is "." unless a test puts another in force.
template <typename Edit>
class ValueEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form.setGeometry(50, 50, 400, 200);
        edit = new Edit(&form);
        edit->setObjectName(QStringLiteral("edit"));
        edit->setGeometry(10, 10, 150, 21);
        edit->OnModify = [this](QObject *, TModifyReason reason) { modifies.emplace_back(reason, edit->EditText()); };
        other = new QLineEdit(&form);
        other->setObjectName(QStringLiteral("other"));
        other->setGeometry(10, 60, 150, 21);
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        edit->setFocus();
    }

    void TearDown() override { StopModifyTimer(nullptr); }

    void Wheel(int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QPointF at(5, 5);
        QWheelEvent wheel(at, edit->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(edit, &wheel);
    }

    void Leave() { other->setFocus(); }

    static FormatSettings WithSeparator(QChar separator)
    {
        FormatSettings settings;
        settings.DecimalSeparator = separator;
        return settings;
    }

    FormatSettingsScope point{WithSeparator(QLatin1Char('.'))};
    QDialog form;
    Edit *edit = nullptr;
    QLineEdit *other = nullptr;
    Modifies modifies;
};
