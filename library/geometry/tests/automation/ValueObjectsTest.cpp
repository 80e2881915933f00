/*
 * Checks the point and rectangle value objects and the functions that read such objects back into
 * plain structures. A value object is made from a value, a tag and, if wanted, an owner paired
 * with a callback. A setter changes the object's own copy and then hands the whole value and the
 * tag to the callback, provided the owner still lives. The reader tests pass these objects, a
 * hand-written QObject, a plain QObject and null to the reading functions, which either return the
 * fields or throw.
 */
#include "library/geometry/automation/InterfaceReaders.h"
#include "library/geometry/automation/PointObjects.h"
#include "library/geometry/automation/RectObjects.h"
#include "platform/base/Exception.h"

#include <gtest/gtest.h>

namespace {

// An owner that records what its value objects report.
struct TRecordingOwner
{
    // One entry for each reported setter call, in call order: the whole value at that moment, then
    // the tag.
    std::vector<std::pair<TModelPoint, std::int32_t>> changes;
};

TEST(ValueObjects, SetterStoresTheCopyAndReportsTheWholeValueWithTheTag)
{
    auto owner = std::make_shared<TRecordingOwner>();
    // The lambda takes a raw pointer and the shared one is passed beside it. A shared pointer
    // captured in the lambda would keep the owner alive for as long as the callback exists.
    auto point = CreateModelPointObject({1, 2}, 7,
                                        {owner, [owner = owner.get()](const TModelPoint &value, std::int32_t tag) {
                                             owner->changes.push_back({value, tag});
                                         }});
    point->SetX(5);
    point->SetY(6);
    ASSERT_EQ(owner->changes.size(), 2u);
    EXPECT_EQ(owner->changes[0].first.X, 5);
    // SetX(5) on {1, 2} reports {5, 2}: the untouched Y travels with the new X.
    EXPECT_EQ(owner->changes[0].first.Y, 2);
    EXPECT_EQ(owner->changes[1].first.Y, 6);
    EXPECT_EQ(owner->changes[1].second, 7);
    EXPECT_EQ(point->GetX(), 5);
}

TEST(ValueObjects, WithoutCallbackOnlyTheCopyChanges)
{
    auto point = CreatePointObject({1, 2}, 0);
    point->SetX(10);
    EXPECT_EQ(point->GetX(), 10);
    EXPECT_EQ(point->GetY(), 2);
    EXPECT_FALSE(point->Failed());
}

TEST(ValueObjects, ACallbackWhoseOwnerIsGoneDoesNothing)
{
    int calls = 0;
    auto owner = std::make_shared<int>(0);
    auto point = CreateFlatPointObject({0, 0}, 0, {owner, [&](const TFlatPoint &, std::int32_t) { ++calls; }});
    point->SetX(1);
    owner.reset();
    // With its last shared pointer gone the owner is dead, so the object must not be holding it
    // alive. The count stays at 1 from SetX, yet Y still becomes 2 and no failure is noted.
    point->SetY(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(point->Failed());
    EXPECT_EQ(point->GetY(), 2);
}

TEST(ValueObjects, AFailingCallbackFailsTheSetterButTheCopyKeepsTheValue)
{
    auto owner = std::make_shared<int>(0);
    auto rect = CreateModelRectObject({0, 10, 10, 0}, 0, {owner, [](const TModelRect &, std::int32_t) {
                                                              throw Exception(QStringLiteral("Фигура защищена от изменений"));
                                                          }});
    // The exception thrown by the callback does not leave the setter. It becomes the object's
    // failed state and message, which the next two checks read.
    rect->SetLeft(-5);
    EXPECT_TRUE(rect->Failed());
    EXPECT_EQ(rect->ErrorMessage(), QStringLiteral("Фигура защищена от изменений"));
    EXPECT_EQ(rect->GetLeft(), -5);
    // After the successful GetLeft the failure no longer stands, so a caller has to ask for it
    // straight after the setter.
    EXPECT_FALSE(rect->Failed());
}

TEST(ValueObjects, PointDistances)
{
    EXPECT_DOUBLE_EQ(CreatePointObject({3, 4}, 0)->DistanceTo(0, 0), 5);
    // The legs are 3 and 4, from -1 to 2 and from 1 to 5, hence 5.
    EXPECT_DOUBLE_EQ(CreateModelPointObject({-1, 1}, 0)->DistanceTo(2, 5), 5);
}

TEST(ValueObjects, RectangleContainsItsEdgesAndMeasuresDistances)
{
    // Left 0, Top 10, Right 20, Bottom 0.
    auto rect = CreateFlatRectObject({0, 10, 20, 0}, 0);
    EXPECT_EQ(rect->GetWidth(), 20);
    EXPECT_EQ(rect->GetHeight(), 10);
    struct Case { double X, Y; int Inside; };
    // The answer is a number, -1 for inside and 0 for outside. The four inside cases are two
    // opposite corners, the left edge and the top edge; -0.001 shows that there is no tolerance
    // beyond an edge.
    for (const Case &c : {Case{0, 0, -1}, Case{20, 10, -1}, Case{0, 5, -1}, Case{10, 10, -1}, Case{-0.001, 5, 0},
                          Case{10, 10.5, 0}})
        EXPECT_EQ(rect->Contains(c.X, c.Y), c.Inside) << c.X << ", " << c.Y;
    EXPECT_EQ(rect->DistanceTo(-3, 5, -1), 3);
    // The third argument is the answer for a point inside, here 42. For a point outside it plays
    // no part: (-3, 5) gave the 3 units to the left edge and not -1.
    EXPECT_EQ(rect->DistanceTo(5, 5, 42), 42);
    // The point is 3 to the right of the right edge and 4 above the top, so the distance to the
    // corner (20, 10) is 5.
    EXPECT_DOUBLE_EQ(rect->DistanceTo(23, 14, 0), 5);
    EXPECT_EQ(rect->DistanceTo(10, -2, 0), 2);
}

TEST(InterfaceReaders, ReadTheValueObjectsBack)
{
    EXPECT_EQ(PointFromInterface(CreatePointObject({3, -4}, 0).get()), (TPoint{3, -4}));
    const TModelPoint model = ModelPointFromInterface(CreateModelPointObject({1.5, 2.5}, 0).get());
    EXPECT_EQ(model.X, 1.5);
    EXPECT_EQ(model.Y, 2.5);
    const TFlatPoint flat = FlatPointFromInterface(CreateFlatPointObject({-1, 7}, 0).get());
    EXPECT_EQ(flat.X, -1);
    EXPECT_EQ(flat.Y, 7);
    // The flat reader takes a model rectangle object as well; it does not insist on the object
    // made for flat values.
    const TFlatRect rect = FlatRectFromInterface(CreateModelRectObject({1, 4, 3, 2}, 0).get());
    EXPECT_EQ(rect.Left, 1);
    EXPECT_EQ(rect.Top, 4);
    EXPECT_EQ(rect.Right, 3);
    EXPECT_EQ(rect.Bottom, 2);
}

// An integer rectangle interface as another program implements it.
class TForeignRect : public QObject
{
    Q_OBJECT
public:
    // The order of declaration matters, as moc numbers invokable methods in that order. The
    // getters stand at places 1, 3, 5 and 7, and the empty setters keep the places between them.
    // Four different results reveal two swapped sides.
    Q_INVOKABLE int GetLeft() { return 1; }
    Q_INVOKABLE void SetLeft(int) {}
    Q_INVOKABLE int GetTop() { return 2; }
    Q_INVOKABLE void SetTop(int) {}
    Q_INVOKABLE int GetRight() { return 3; }
    Q_INVOKABLE void SetRight(int) {}
    Q_INVOKABLE int GetBottom() { return 4; }
    Q_INVOKABLE void SetBottom(int) {}
};

TEST(InterfaceReaders, ReadAnIntegerRectangleByPlace)
{
    TForeignRect foreign;
    const TRect rect = RectFromInterface(&foreign);
    EXPECT_EQ(rect.Left, 1);
    EXPECT_EQ(rect.Top, 2);
    EXPECT_EQ(rect.Right, 3);
    EXPECT_EQ(rect.Bottom, 4);
}

TEST(InterfaceReaders, AMissingInterfaceIsUnavailable)
{
    const QString unavailable = QStringLiteral("COM-объект недоступен");
    QObject plain;
    // Null, an object without the methods and an object with too few of them must all end in the
    // same message.
    const std::vector<std::function<void()>> reads{
        [] { PointFromInterface(nullptr); },
        [] { ModelPointFromInterface(nullptr); },
        [] { FlatPointFromInterface(nullptr); },
        [] { RectFromInterface(nullptr); },
        [] { FlatRectFromInterface(nullptr); },
        [&] { ModelPointFromInterface(&plain); },
        // A point has no seventh method.
        [] { FlatRectFromInterface(CreateModelPointObject({}, 0).get()); },
    };
    for (const auto &read : reads) {
        try {
            read();
            // Reached only if the read returned. ADD_FAILURE notes it and lets the loop go on to
            // the remaining cases.
            ADD_FAILURE() << "no exception";
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), unavailable);
        }
    }
}

} // namespace

#include "ValueObjectsTest.moc"
