/*
 * Exercises the automation twins, the objects through which a configuration, its toolbars and
 * their items are reached from outside. A twin reads and writes the live object, is held by shared
 * pointer and can outlive that object, after which its getters give neutral values. A call that
 * goes wrong is reported through Failed and ErrorMessage on the twin and not thrown. Twins mostly
 * arrive as base pointers, so the tests narrow them with As before using them.
 */
#include "library/toolbars/config/automation/ToolbarTwins.h"

#include "library/geometry/automation/PointObjects.h"
#include "library/map/tests/automation/TwinInvoker.h"
#include "library/toolbars/config/DocToolbars.h"
#include "library/toolbars/tests/docking/ApplyFixture.h"
#include "platform/testing/TemporaryRegistry.h"

#include <gtest/gtest.h>

namespace {

// Every method of a twin whose object is gone succeeds; every getter gives its neutral value.
void ExpectNeutral(TComAutoObject &Twin, const std::map<QByteArray, QVariant> &Exceptions = {})
{
    const std::vector<TTwinCall> calls = CallEveryMethod(Twin);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(calls.empty());
    for (const TTwinCall &call : calls) {
        EXPECT_FALSE(call.Failed) << call.Method.constData() << ": " << Twin.ErrorMessage().toStdString();
        // Exceptions maps a method's name to the value expected in place of the usual neutral one.
        EXPECT_EQ(call.Value, NeutralAnswer(call, Exceptions)) << call.Method.constData();
    }
}

template <typename Twin>
std::shared_ptr<Twin> As(const std::shared_ptr<QObject> &Object)
{
    // The result shares ownership with the argument, so it keeps the twin alive by itself; a twin
    // of another type gives null.
    return std::dynamic_pointer_cast<Twin>(Object);
}

} // namespace

TEST(ToolbarTwins, TwinsOfGoneObjectsAnswerNeutrally)
{
    auto toolbars = std::make_unique<TDocToolbars>();
    TUserToolbar &user = toolbars->AddUserToolbar();
    TFixedToolbar &fixed = toolbars->AddFixedToolbar();
    fixed.Name = QStringLiteral("Main");
    user.AddItem(-1, ikSeparator, 3, {}, {}, {});
    // The twins have to be fetched while their objects exist; the shared pointers then keep them
    // past the reset below.
    std::shared_ptr<TComAutoObject> configuration = toolbars->GetAutomationObject();
    std::shared_ptr<TComAutoObject> userTwin = user.GetAutomationObject();
    std::shared_ptr<TComAutoObject> fixedTwin = fixed.GetAutomationObject();
    std::shared_ptr<TComAutoObject> itemTwin = user.GetItem(0).GetAutomationObject();
    ASSERT_NE(As<TCUserToolbar>(userTwin), nullptr);
    ASSERT_EQ(As<TCUserToolbar>(fixedTwin), nullptr);
    // Destroying the configuration takes its toolbars and their items with it, so all four twins
    // lose their objects at once.
    toolbars.reset();

    for (TComAutoObject *twin : {configuration.get(), userTwin.get(), fixedTwin.get()}) {
        SCOPED_TRACE(twin->metaObject()->className());
        ExpectNeutral(*twin);
    }
    // The item was built with image 3, but a gone item answers -1, the value for no image, so this
    // getter needs an exception.
    ExpectNeutral(*itemTwin, {{"Get_ImageIndex", -1}});
}

TEST(ToolbarTwins, PositionChangesThroughThePointObjectMoveTheToolbarOnlyOnApply)
{
    ToolbarForm f;
    TUserToolbar &user = f.toolbars->AddUserToolbar();
    user.Floating = true;
    user.Position = QPoint(140, 90);
    f.Apply();
    auto twin = As<TCDocToolbar>(user.GetAutomationObject());
    auto point = As<TCPoint>(twin->Get_Position());
    ASSERT_NE(point, nullptr);
    // The point stays tied to the toolbar: changing X writes through to Position and leaves Y at
    // 90.
    point->SetX(200);
    EXPECT_EQ(As<TCPoint>(twin->Get_Position())->GetX(), 200);
    EXPECT_EQ(user.Position, QPoint(200, 90));
    TAcceptToolbar *control = f.Control(user.Id);
    // The window is still at the old place, because changing the configuration does not move
    // controls until Apply.
    EXPECT_EQ(control->FloatingWindow()->geometry().topLeft(), QPoint(140, 90));

    f.toolbars->GetAutomationObject()->Apply();
    // The twin's Apply bypasses the fixture's, which would have delivered the deferred deletions,
    // so they are delivered here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.Control(user.Id)->FloatingWindow()->geometry().topLeft(), QPoint(200, 90));
}

TEST(ToolbarTwins, ValuesCrossAsWordBoolsAndANilPositionFails)
{
    TDocToolbars toolbars;
    TUserToolbar &user = toolbars.AddUserToolbar();
    auto twin = As<TCUserToolbar>(user.GetAutomationObject());
    // Booleans cross as numbers: zero is false, any other value sets true, and true is read back
    // as -1. Setting 1 therefore reads as -1.
    twin->Set_Visible(0);
    EXPECT_EQ(twin->Get_Visible(), 0);
    twin->Set_Visible(1);
    EXPECT_TRUE(user.Visible);
    EXPECT_EQ(twin->Get_Visible(), -1);
    EXPECT_EQ(twin->Get_IsUserToolbar(), -1);
    // The same configuration twin is handed out each time, so the pointers can be compared.
    EXPECT_EQ(twin->Get_Toolbars(), toolbars.GetAutomationObject());

    // A null position is refused with an error kept on the twin, not with an exception.
    twin->Set_Position(nullptr);
    EXPECT_TRUE(twin->Failed());
    EXPECT_EQ(twin->ErrorMessage(), QStringLiteral("COM-объект недоступен"));
    auto position = CreatePointObject(TPoint{7, 9}, 0);
    twin->_Set_Position(position.get());
    // The failure describes the latest call, so the successful one after it clears the flag.
    EXPECT_FALSE(twin->Failed());
    EXPECT_EQ(user.Position, QPoint(7, 9));
}

TEST(ToolbarTwins, UserToolbarsAndItemsAreBuiltAndRemovedThroughTheTwins)
{
    TDocToolbars toolbars;
    std::shared_ptr<TCDocToolbars> configuration = toolbars.GetAutomationObject();
    auto user = As<TCUserToolbar>(configuration->AddUserToolbar());
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(configuration->Count(), 1);
    // Asking by index gives the very twin that AddUserToolbar returned, not a second one for the
    // same toolbar.
    EXPECT_EQ(configuration->Toolbar(0), user);
    // An index past the end gives null and marks the configuration's twin as failed.
    EXPECT_EQ(configuration->Toolbar(1), nullptr);
    EXPECT_TRUE(configuration->Failed());

    // The twin takes name, caption, hint and image, in that order, unlike TUserToolbar::AddItem,
    // which takes image, hint, caption and name.
    auto item = As<TCUserItem>(user->AddItem(-1, ikDocumentMacro, QStringLiteral("Module1.Run"),
                                             QStringLiteral("Пуск"), QStringLiteral("Запуск"), 4));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Get_Name(), QStringLiteral("Module1.Run"));
    EXPECT_EQ(item->Get_Caption(), QStringLiteral("Пуск"));
    EXPECT_EQ(item->Get_Hint(), QStringLiteral("Запуск"));
    EXPECT_EQ(item->Get_ImageIndex(), 4);
    // Any nonzero value counts as true, so 5 is read back as -1.
    item->Set_Check(5);
    EXPECT_EQ(item->Get_Check(), -1);
    EXPECT_EQ(user->Get_Item(0), item);
    EXPECT_EQ(user->Get_Item(1), nullptr);
    EXPECT_TRUE(user->Failed());
    // The toolbar has one item, so index 3 is out of range: the answer is 0 and the call counts as
    // failed.
    EXPECT_EQ(user->EditItem(3), 0);
    EXPECT_TRUE(user->Failed());

    user->DeleteItem(0);
    EXPECT_EQ(user->Get_ItemCount(), 0);
    // The item's twin is still held here after its item has gone, so it answers with an empty name
    // instead of the old one.
    EXPECT_EQ(item->Get_Name(), QString());
    user->Delete();
    // Deleting the toolbar through its own twin succeeds, although the twin has lost its object by
    // the time the call ends.
    EXPECT_FALSE(user->Failed());
    EXPECT_EQ(configuration->Count(), 0);
    EXPECT_EQ(user->Get_Id(), 0);
}

TEST(ToolbarTwins, OldTwinsAnswerNeutrallyAfterLoadFromRegistry)
{
    TemporaryRegistry hives;
    TDocToolbars toolbars;
    toolbars.RegistryKey = QStringLiteral("MapForm");
    toolbars.AddUserToolbar().Caption = QStringLiteral("Мои");
    std::shared_ptr<TCDocToolbars> configuration = toolbars.GetAutomationObject();
    // This twin is taken before the load, to see what becomes of it when the toolbars are read
    // anew.
    std::shared_ptr<QObject> old = configuration->Toolbar(0);
    configuration->SaveToRegistry();
    EXPECT_EQ(configuration->LoadFromRegistry(), -1);
    auto oldUser = As<TCUserToolbar>(old);
    // Loading replaces the toolbar objects even when the saved contents are the same, so the old
    // twin is cut off and callers must ask for the toolbar again.
    EXPECT_EQ(oldUser->Get_Caption(), QString());
    EXPECT_EQ(oldUser->Get_Visible(), 0);
    EXPECT_EQ(oldUser->Get_Id(), 0);
    EXPECT_EQ(As<TCUserToolbar>(configuration->Toolbar(0))->Get_Caption(), QStringLiteral("Мои"));
}
