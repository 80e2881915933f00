/*
 * Checks how an object is asked for its other interfaces, by type and by id. InterfaceCast gives a
 * pointer that shares ownership of the same object or throws EIntfCastError, while Supports
 * answers with a bool and can hand out the pointer as well. A question by id also depends on
 * RegisterInterface, so the last test registers what it asks for first.
 */
#include "platform/com/ComErrors.h"
#include "platform/com/InterfaceCast.h"
#include "platform/com/tests/plugin/TestInterfaces.h"

#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// No class here implements it, so a cast to it has to fail.
class ITestUnused : public virtual IInterface
{
public:
    ROAD_INTERFACE(ITestUnused, "{5B1C9E02-66A4-4F3D-B8E7-0D2F9A41C3B6}");
};

// One object that is both a greeter and a counter.
class TGreeterCounter : public ITestGreeter, public ITestCounter
{
public:
    int Answer() const override { return 7; }
    int Next() override { return ++count; }

private:
    int count = 0;
};

} // namespace

TEST(InterfaceCast, AnObjectAnswersForEveryInterfaceOfItsClass)
{
    const std::shared_ptr<ITestGreeter> greeter = std::make_shared<TGreeterCounter>();
    const auto counter = InterfaceCast<ITestCounter>(greeter);
    EXPECT_EQ(counter->Next(), 1);
    const auto sameObject = InterfaceCast<ITestGreeter>(counter);
    EXPECT_EQ(sameObject.get(), greeter.get());
    // greeter, counter and sameObject share one reference count; a cast that made a new owner
    // would leave 1 here.
    EXPECT_EQ(greeter.use_count(), 3);

    std::shared_ptr<ITestCounter> asked;
    EXPECT_TRUE(Supports(greeter, asked));
    // The count goes on from the 1 that counter reached, as both pointers lead to one object.
    EXPECT_EQ(asked->Next(), 2);
    EXPECT_FALSE(Supports<ITestUnused>(greeter));
    try {
        InterfaceCast<ITestUnused>(greeter);
        ADD_FAILURE() << "no error";
    } catch (const EIntfCastError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Интерфейс не поддерживается: ITestUnused "
                                                  "{5B1C9E02-66A4-4F3D-B8E7-0D2F9A41C3B6}"));
    }
}

TEST(InterfaceCast, ANullObjectIsNullOfEveryInterface)
{
    const std::shared_ptr<ITestGreeter> none;
    // A null object gives null without an error; only a live object that lacks the interface makes
    // the cast throw.
    EXPECT_EQ(InterfaceCast<ITestCounter>(none), nullptr);
    EXPECT_FALSE(Supports<ITestCounter>(none));
    EXPECT_EQ(InterfaceCast(std::shared_ptr<IInterface>(), ITestCounter::IID), nullptr);
    EXPECT_FALSE(Supports(std::shared_ptr<IInterface>(), ITestCounter::IID));
}

TEST(InterfaceCast, AsksByIdOnlyForRegisteredInterfaces)
{
    // Both are registered, so the refusal of ITestUnused below is due to the object and not to an
    // unknown id.
    RegisterInterface<ITestCounter>();
    RegisterInterface<ITestUnused>();
    const std::shared_ptr<IInterface> object = std::make_shared<TGreeterCounter>();
    EXPECT_TRUE(Supports(object, InterfaceId<ITestCounter>()));
    EXPECT_EQ(InterfaceCast(object, ITestCounter::IID), object);
    EXPECT_FALSE(Supports(object, ITestUnused::IID));
    EXPECT_THROW(InterfaceCast(object, ITestUnused::IID), EIntfCastError);
    // An id that no interface registered is supported by no object.
    const TIID unknown = GUIDLiteral("{00000000-0000-0000-C000-000000000046}");
    EXPECT_FALSE(Supports(object, unknown));
    try {
        InterfaceCast(object, unknown);
        ADD_FAILURE() << "no error";
    } catch (const EIntfCastError &error) {
        // With no registered interface there is no name to show, so the message holds the id
        // alone.
        EXPECT_EQ(error.Message(), QStringLiteral("Интерфейс не поддерживается: "
                                                  "{00000000-0000-0000-C000-000000000046}"));
    }
}
