#pragma once

#include "library/trees/tests/properties/PropertyTreeFixture.h"

#include <QKeyEvent>
#include <QTest>

// A property tree in an active window, so that editors and the tree can hold the focus, with
// the changes it reports counted.
class EditorTreeFixture : public PropertyTreeFixture
{
protected:
    void SetUp() override
    {
        PropertyTreeFixture::SetUp();
        host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
        tree->OnPropertyChange = [this](QObject *, TProperty *, bool) { ++changes; };
        Root()->Clear();
    }

    void Select(TProperty *row)
    {
        tree->SelectProperty(row);
        tree->UpdateEditor();
    }

    static void Press(QWidget *target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                      const QString &text = QString())
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(target, &event);
    }

    // Delivers the posted key hand-over and the tree's own move that follows it.
    static void DeliverTwice()
    {
        DeliverPosted();
        DeliverPosted();
    }

    int changes = 0;
};
