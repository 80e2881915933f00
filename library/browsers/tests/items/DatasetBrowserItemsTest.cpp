#include "BrowserItemsStoreFixture.h"

#include "library/browsers/items/DatasetBrowserItems.h"

#include <gtest/gtest.h>

TEST(DatasetBrowserItems, DefinitionsKeepBrowserItemsOnceRegistered)
{
    RegisterDatasetBrowserItems();
    auto kept = NewDatasetBrowserItems();
    auto *items = dynamic_cast<TDatasetBrowserItems *>(kept.get());
    ASSERT_NE(items, nullptr);
    EXPECT_FALSE(items->HasContent());
    items->Items().CalcFields().Add().FieldName = "ONLY";
    EXPECT_TRUE(items->HasContent());
    items->Items().Add().FieldName = "ROAD";
    EXPECT_EQ(items->Count(), 1);

    const QByteArray bytes = WrittenBytes(*StoredForms().front(),
                                          [&](TPropertyStream &s) { items->SaveToPropertyStream(s); });
    auto read = NewDatasetBrowserItems();
    ReadStream stream(bytes);
    read->LoadFromPropertyStream(*stream, TGUID(), 0);
    EXPECT_EQ(read->Count(), 1);

    auto copy = NewDatasetBrowserItems();
    copy->Assign(*items);
    auto &copied = dynamic_cast<TDatasetBrowserItems &>(*copy).Items();
    ASSERT_EQ(copied.GetCount(), 1);
    EXPECT_EQ(copied.GetItem(0).FieldName, "ROAD");
    EXPECT_EQ(copied.CalcFields().GetCount(), 1);

    UnregisterDatasetBrowserItems();
    EXPECT_FALSE(DatasetBrowserItemsRegistered());
    EXPECT_EQ(dynamic_cast<TDatasetBrowserItems *>(NewDatasetBrowserItems().get()), nullptr);
}
