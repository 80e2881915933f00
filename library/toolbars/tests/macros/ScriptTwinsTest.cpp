/*
 * Tests how C++ twin objects look to scripts: their methods, properties, events, argument checks,
 * errors and lifetime. The fixture shows a composition in a view and gives the twins of both to a
 * script project; a test then evaluates short expressions and compares the results with the C++
 * objects behind them. RingingTwin supplies what those twins don't offer on demand, an event with
 * a known payload and a call that fails. Twins handed over as shared pointers are kept alive by
 * the script, those handed over as raw pointers by the test.
 */
#include "library/core/automation/ComAutoObject.h"
#include "library/geometry/automation/MultipartTwins.h"
#include "library/geometry/automation/PointObjects.h"
#include "library/map/composition/Composition.h"
#include "library/map/composition/automation/CompositionTwin.h"
#include "library/map/tests/MapViewFixture.h"
#include "library/map/view/automation/ContainerTwin.h"
#include "library/toolbars/macros/ScriptProject.h"
#include "library/toolbars/macros/ScriptTwins.h"
#include "platform/base/Exception.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// A twin that rings its sink with a text and counts.
class RingingTwin : public TDocObject
{
    Q_OBJECT

public:
    using TDocObject::TDocObject;
    // Returns 1 when a sink took the event and 0 when there was none. The sink gets the text and
    // the fixed number 7.
    Q_INVOKABLE int Ring(const QString &Text)
    {
        return SafeCall([&] { return FireEvent("OnRing", Q_ARG(QString, Text), Q_ARG(int, 7)) ? 1 : 0; });
    }
    Q_INVOKABLE void Break()
    {
        // SafeCall keeps the exception from leaving the method and records it as a failure, which
        // the script side turns into an error.
        SafeCall([] { throw Exception(QStringLiteral("Сломано")); });
    }
};

// A composition with a bookmark and a scale shown in a view, their twins given to a script
// project as `composition` and `view`.
class ScriptTwins : public ::testing::Test
{
protected:
    ScriptTwins()
    {
        view->SetComposition(&composition);
        composition.AddStandardScale(2, 500);
        composition.AddBookmark(view.get()).Description = QStringLiteral("Центр");
        project.AddGlobalObject(QStringLiteral("composition"), compositionTwin.get());
        project.AddGlobalObject(QStringLiteral("view"), viewTwin.get());
    }
    // This body runs before the members are destroyed, so the view lets go of the composition
    // while both still exist.
    ~ScriptTwins() override { view->SetComposition(nullptr); }

    // The value of a strict-mode expression; a thrown error as "Name: message".
    QJSValue Eval(const QString &expression)
    {
        // Strict mode matters: without it a write to a read-only property would be ignored
        // silently instead of throwing. The inner brackets allow comma expressions, which set a
        // value and then read it. A caught error comes back as text, so the check below is left to
        // catch what the try can't, such as a syntax error.
        const QJSValue value = project.Engine().evaluate(
            QStringLiteral("(function () { 'use strict'; try { return (%1); } catch (e) { return e.name + ': ' + e.message; } })()")
                .arg(expression));
        EXPECT_FALSE(value.isError()) << value.toString().toStdString();
        return value;
    }
    std::string Text(const QString &expression) { return Eval(expression).toString().toStdString(); }

    TComposition composition;
    std::unique_ptr<TCustomContainer> view = MakeView(200, 100);
    // The project gets raw pointers to the twins, so they are held here. The project is declared
    // after them and so goes first.
    std::shared_ptr<TCComposition> compositionTwin = composition.GetAutomationObject();
    std::shared_ptr<TCCustomContainer> viewTwin = view->GetAutomationObject();
    TScriptProject project;
};

} // namespace

TEST_F(ScriptTwins, ObjectResultsAreScriptObjectsOneForEachTwinWhileHeld)
{
    EXPECT_EQ(Text("composition.Get_Bookmark(0).Get_Description()"), std::string("Центр"));
    EXPECT_EQ(Eval("composition.Get_StandardScale(1).Get_Scale()").toNumber(), 500);
    // Identity, not equality: a twin reached by two routes must be one and the same script object.
    EXPECT_TRUE(Eval("composition.Get_MainContainer() === view").toBool());
    EXPECT_TRUE(Eval("composition.Get_Bookmark(0) === composition.Get_Bookmark(0)").toBool());
    // An index past the end gives null, not an error or undefined.
    EXPECT_TRUE(Eval("composition.Get_Bookmark(5) === null").toBool());
    EXPECT_EQ(Text("typeof view.Get_FlatOrigin().GetX()"), "number");
}

TEST_F(ScriptTwins, GetterAndSetterPairsAreProperties)
{
    EXPECT_EQ(Text("(composition.Caption = 'Дороги', composition.Caption)"), std::string("Дороги"));
    EXPECT_EQ(composition.Caption(), QStringLiteral("Дороги"));
    EXPECT_EQ(Eval("(view.ViewScale = 4, view.ViewScale)").toNumber(), 4.0);
    // The setter takes a plain object with X and Y, and the getter gives back a point: 10 + 20 =
    // 30.
    EXPECT_EQ(Eval("(view.FlatOrigin = {X: 10, Y: 20}, view.FlatOrigin.X + view.FlatOrigin.Y)").toNumber(), 30.0);
    EXPECT_EQ(Eval("composition.Get_StandardScale(0).Text").toString(), composition.StandardScales[0].GetText());
    // Properties without a setter, and those of the meta-object, are read only.
    EXPECT_TRUE(Text("composition.Title = 'x'").rfind("TypeError", 0) == 0);
    EXPECT_TRUE(Eval("composition.Failed === false && composition.ErrorMessage === ''").toBool());
}

TEST_F(ScriptTwins, WrongArgumentsAreTypeErrorsNamingTheMember)
{
    // The cases fix the order and strictness of the checks: the argument count comes before the
    // types, the string '0' isn't converted to a number, NaN isn't accepted as one, and a
    // rectangle with just Left isn't a rectangle.
    const struct
    {
        const char *Call;
        const char *Message;
    } cases[] = {
        {"composition.Get_Bookmark()", "TypeError: Get_Bookmark: неверное число аргументов (0 вместо 1)"},
        {"composition.Get_Bookmark(0, 1)", "TypeError: Get_Bookmark: неверное число аргументов (2 вместо 1)"},
        {"composition.Get_Bookmark('0')", "TypeError: Get_Bookmark: аргумент 1 (Index) должен быть: число"},
        {"composition.Set_Caption(5)", "TypeError: Set_Caption: аргумент 1 (Value) должен быть: строка"},
        {"view.Set_ViewScale(NaN)", "TypeError: Set_ViewScale: аргумент 1 (Value) должен быть: число"},
        {"view.ZoomToRect(7)", "TypeError: ZoomToRect: аргумент 1 (Rect) должен быть: объект"},
        {"view.ZoomToRect({Left: 1})", "TypeError: ZoomToRect: аргумент 1 (Rect) должен быть: объект"},
        {"view.FlashFlatPoints({})", "TypeError: FlashFlatPoints: аргумент 1 (Points) должен быть: массив чисел"},
        {"view.AddModeHandler(5)",
         "TypeError: AddModeHandler: аргумент 1 (Callbacks) должен быть: объект с методами режима"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Text(QString::fromUtf8(c.Call)), std::string(c.Message)) << c.Call;
}

TEST_F(ScriptTwins, AFailedCallIsAScriptErrorWithTheTwinsMessage)
{
    auto twin = std::make_shared<RingingTwin>();
    project.AddGlobalObject(QStringLiteral("bell"), std::shared_ptr<QObject>(twin));
    EXPECT_EQ(Text("bell.Break()"), "Error: Сломано");
    // The next call that succeeds leaves no failure behind.
    EXPECT_EQ(Eval("(bell.Ring('x'), bell.Failed)").toBool(), false);
}

TEST_F(ScriptTwins, PlainPointsAndRectanglesAndFunctionsAreTakenForObjects)
{
    // The view is 200 by 100 and the rectangle 100 by 50, so both directions give 200 / 100 = 100
    // / 50 = 2. Top is larger than Bottom because map coordinates grow upwards.
    Eval("view.ZoomToRect({Left: 0, Top: 50, Right: 100, Bottom: 0})");
    EXPECT_NEAR(view->ViewScale(), 2, 1e-9);

    auto polygon = std::make_shared<TCShapePolygon>();
    polygon->Initialize();
    project.AddGlobalObject(QStringLiteral("polygon"), std::shared_ptr<QObject>(polygon));
    // The part sizes are set before the points: one part of 3 points, then six numbers as x, y
    // pairs.
    Eval("(polygon.SetPartPointCounts([3]), polygon.SetPoints([0, 0, 10, 0, 10, 10]))");
    EXPECT_EQ(Eval("polygon.Get_TotalPointCount()").toInt(), 3);
    Eval("polygon.Transform((x, y) => [x + 1, y * 2])");
    // The last point (10, 10) becomes (11, 20). Multiplying X by 100 lets one number check both
    // coordinates: 1120.
    EXPECT_EQ(Eval("polygon.Get_Point(0, 2).X * 100 + polygon.Get_Point(0, 2).Y").toNumber(), 11 * 100 + 20);
    EXPECT_TRUE(Text("polygon.Transform(() => { throw new Error('нет'); })").find("нет") != std::string::npos);
}

TEST_F(ScriptTwins, ValuesThatAMemberFillsComeBackByName)
{
    // The view may have no current mode, in which case this part is passed over.
    const QJSValue info = Eval("view.Get_Mode() === null ? null : view.Get_Mode().GetGroupAndOrder()");
    if (!info.isNull()) {
        EXPECT_TRUE(info.hasProperty(QStringLiteral("Group")));
        EXPECT_TRUE(info.hasProperty(QStringLiteral("Order")));
    }
    // The script's GetInfo fills the object it is given, and the caller finds the values under the
    // same names in the result.
    const QJSValue handler = Eval("view.AddModeHandler({GetInfo(v) { v.Caption = 'Мой'; v.Group = 3; }})");
    ASSERT_TRUE(handler.isQObject());
    project.Engine().globalObject().setProperty(QStringLiteral("mode"), handler);
    EXPECT_EQ(Text("mode.GetInfo().Caption"), std::string("Мой"));
    EXPECT_EQ(Eval("mode.GetInfo().Group").toInt(), 3);
    // A callback that the script object doesn't define is absent on the handler too, so a script
    // can test for it.
    EXPECT_EQ(Eval("mode.Get_AdjustPointCursor === undefined").toBool(), true);
    EXPECT_EQ(Text("mode.Get_ClientEvents().GetInfo.name"), std::string("GetInfo"));
}

TEST_F(ScriptTwins, TwinEventsReachScriptFunctions)
{
    auto twin = std::make_shared<RingingTwin>();
    project.AddGlobalObject(QStringLiteral("bell"), std::shared_ptr<QObject>(twin));
    // Evaluated directly, not through Eval, whose function would make the variables local.
    // Unadvise later needs this very sink object.
    project.Engine().evaluate("var heard = [], sink = {OnRing(text, times) { heard.push(text + times); }}");
    EXPECT_EQ(Eval("bell.Advise(sink)").toBool(), true);
    EXPECT_EQ(Eval("bell.Ring('динь')").toInt(), 1);
    EXPECT_EQ(Text("heard.join()"), std::string("динь7"));
    // A second sink is refused while the first is still connected.
    EXPECT_EQ(Eval("bell.Advise({OnRing() {}})").toBool(), false);
    Eval("bell.Unadvise(sink)");
    EXPECT_EQ(Eval("bell.Ring('тишина')").toInt(), 0);
    // An error thrown inside a sink must come out of the call that raised the event.
    Eval("bell.Advise({OnRing() { throw new Error('глухо'); }})");
    EXPECT_TRUE(Text("bell.Ring('x')").find("глухо") != std::string::npos);
}

TEST_F(ScriptTwins, WhatOnlyTheScriptHeldIsFreedByTheCollector)
{
    std::weak_ptr<TCFlatPoint> point;
    {
        // The block ends the local pointer's life, leaving the script as the last owner; the weak
        // pointer watches without owning.
        auto made = CreateFlatPointObject({1, 2}, 0);
        point = made;
        project.AddGlobalObject(QStringLiteral("point"), std::shared_ptr<QObject>(made));
    }
    EXPECT_EQ(Eval("point.X").toNumber(), 1.0);
    ASSERT_FALSE(point.expired());
    project.Engine().evaluate(QStringLiteral("point = null"));
    // Freeing takes two steps, a collection and then the deferred deletion that it may post. Three
    // rounds are allowed, since one collection need not free the object.
    for (int i = 0; i < 3 && !point.expired(); ++i) {
        project.Engine().collectGarbage();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(point.expired());
}

TEST_F(ScriptTwins, AnObjectWhoseOwnerLetItGoAnswersWithAnError)
{
    auto kept = std::make_unique<RingingTwin>();
    // A raw pointer gives the script no share in ownership, so the reset below destroys the twin
    // while the script's name for it remains. Calling it must then give an error, not touch freed
    // memory.
    project.AddGlobalObject(QStringLiteral("gone"), kept.get());
    kept.reset();
    EXPECT_EQ(Text("gone.Ring('x')"), std::string("Error: COM-объект недоступен"));
}

#include "ScriptTwinsTest.moc"
