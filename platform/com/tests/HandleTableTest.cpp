/*
 * Checks a table that gives out integer ids for shared objects and finds the objects again by id
 * and type. An object put in with Add stays owned by the caller, while one put in with AddOnce is
 * held by the table until the first lookup takes it. Each test builds its own table, so no ids
 * carry over between tests.
 */
#include "platform/com/HandleTable.h"

#include <gtest/gtest.h>

namespace {

struct TThing
{
    int Value = 0;
};
struct TOtherThing
{
};

TEST(HandleTable, AnIdFindsItsObjectWhileItLives)
{
    THandleTable table;
    auto thing = std::make_shared<TThing>(TThing{5});
    const std::int32_t id = table.Add(thing);
    EXPECT_GT(id, 0);
    ASSERT_EQ(table.Find<TThing>(id), thing);
    EXPECT_EQ(table.Find<TThing>(id), thing);
    // This was the last reference, so the object dies here; a table that owned it would still find
    // it.
    thing.reset();
    EXPECT_EQ(table.Find<TThing>(id), nullptr);
}

TEST(HandleTable, UnknownForeignAndRemovedIdsFindNothing)
{
    THandleTable table;
    auto thing = std::make_shared<TThing>();
    const std::int32_t id = table.Add(thing);
    EXPECT_EQ(table.Find<TThing>(0), nullptr);
    // No object has been given this id yet.
    EXPECT_EQ(table.Find<TThing>(id + 1), nullptr);
    EXPECT_EQ(table.Find<TThing>(-id), nullptr);
    EXPECT_EQ(table.Find<TOtherThing>(id), nullptr);
    table.Remove(id);
    EXPECT_EQ(table.Find<TThing>(id), nullptr);
}

TEST(HandleTable, AOnceIdWorksOnce)
{
    THandleTable table;
    // Nobody but the table holds a saved state until it is taken.
    const std::int32_t id = table.AddOnce(std::make_shared<TThing>(TThing{8}));
    const std::shared_ptr<TThing> state = table.Find<TThing>(id);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->Value, 8);
    EXPECT_EQ(table.Find<TThing>(id), nullptr);
}

TEST(HandleTable, IdsAreNotReusedAfterObjectsGo)
{
    THandleTable table;
    std::vector<std::int32_t> ids;
    // Each object dies at the end of its own statement, so the table gets 200 dead entries whose
    // ids it might be tempted to give out again.
    for (int i = 0; i < 200; ++i)
        ids.push_back(table.Add(std::make_shared<TThing>()));
    auto kept = std::make_shared<TThing>();
    const std::int32_t keptId = table.Add(kept);
    for (std::int32_t id : ids) {
        EXPECT_LT(id, keptId);
        EXPECT_EQ(table.Find<TThing>(id), nullptr);
    }
    EXPECT_EQ(table.Find<TThing>(keptId), kept);
}

} // namespace
