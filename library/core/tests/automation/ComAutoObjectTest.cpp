/*
 * Checks how an automation twin reports exceptions, outlives its object and fires events.
 * SampleObject makes a SampleTwin on request, the twin runs its method through SafeCall, and Sink
 * records the events that reach it.
 */
#include "library/core/automation/ComAutoObject.h"

#include "platform/base/Exception.h"

#include <QVariant>

#include <gtest/gtest.h>

namespace {

class SampleTwin : public TDocObject
{
    Q_OBJECT

public:
    using TDocObject::TDocObject;

    int Twice(int value)
    {
        // An exception thrown inside becomes a default result plus a stored message, so Twice(-1)
        // gives 0. The object is checked first, so a twin without one reports that whatever the
        // value.
        return SafeCall([&] {
            if (!Object())
                throw Exception("Объект удален");
            if (value < 0)
                throw Exception("Отрицательное значение");
            return value * 2;
        });
    }
    bool Ring(const QString &text) { return FireEvent("OnRing", Q_ARG(QString, text)); }
};

class SampleObject : public TAutomationObjectHolder
{
protected:
    std::shared_ptr<TComAutoObject> CreateTwin() override
    {
        ++made;
        return std::make_shared<SampleTwin>(this);
    }

public:
    // Grows only when CreateTwin runs, which tells a reused twin from a new one.
    int made = 0;
};

class Sink : public QObject
{
    Q_OBJECT

public:
    QStringList heard;
    Q_INVOKABLE void OnRing(const QString &text) { heard << text; }
};

}  // namespace

TEST(ComAutoObject, AMethodsExceptionBecomesAFailedResultWithItsMessage)
{
    SampleObject object;
    auto twin = std::static_pointer_cast<SampleTwin>(object.GetTwin());
    EXPECT_EQ(twin->Twice(4), 8);
    EXPECT_FALSE(twin->Failed());
    EXPECT_EQ(twin->Twice(-1), 0);
    EXPECT_TRUE(twin->Failed());
    EXPECT_EQ(twin->ErrorMessage(), "Отрицательное значение");
    EXPECT_EQ(twin->property("ErrorMessage").toString(), "Отрицательное значение");
}

TEST(ComAutoObject, TwinAndObjectForgetEachOther)
{
    std::shared_ptr<TComAutoObject> twin;
    {
        SampleObject object;
        twin = object.GetTwin();
        EXPECT_EQ(object.GetTwin(), twin);
        EXPECT_EQ(object.made, 1);
        // This was the last owning reference, so the twin is destroyed and the next GetTwin has to
        // make a second one.
        twin.reset();
        EXPECT_EQ(object.ExistingTwin(), nullptr);
        twin = object.GetTwin();
        EXPECT_EQ(object.made, 2);
    }
    // The object is gone while the test still holds its twin; methods then fail with a message
    // instead of reaching a destroyed object.
    EXPECT_EQ(twin->Object(), nullptr);
    EXPECT_EQ(static_cast<SampleTwin &>(*twin).Twice(1), 0);
    EXPECT_EQ(twin->ErrorMessage(), "Объект удален");
}

TEST(ComAutoObject, EventsReachOneSinkAndASecondIsRefused)
{
    SampleObject object;
    auto twin = std::static_pointer_cast<SampleTwin>(object.GetTwin());
    EXPECT_FALSE(twin->Ring("unheard"));
    Sink first, second;
    EXPECT_TRUE(twin->Advise(&first));
    EXPECT_FALSE(twin->Advise(&second));
    EXPECT_TRUE(twin->Ring("звонок"));
    EXPECT_EQ(first.heard, QStringList{"звонок"});
    EXPECT_TRUE(second.heard.isEmpty());
    // Frees the single place for a sink, so the second is now accepted.
    twin->Unadvise(&first);
    EXPECT_TRUE(twin->Advise(&second));
}

#include "ComAutoObjectTest.moc"
