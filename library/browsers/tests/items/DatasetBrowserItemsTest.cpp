/*
 * Checks the holder that keeps a browser item list with a dataset definition: saving, loading,
 * copying and access through automation. Registration decides what NewDatasetBrowserItems makes,
 * so the first test registers before using it and unregisters at the end. The second test creates
 * its holder directly and needs no registration.
 */
#include "BrowserItemsStoreFixture.h"

#include "library/browsers/automation/CBrowserItems.h"
#include "library/browsers/items/DatasetBrowserItems.h"
#include "library/data/documents/DataLayerErrors.h"

#include <gtest/gtest.h>

TEST(DatasetBrowserItems, DefinitionsKeepBrowserItemsOnceRegistered)
{
    RegisterDatasetBrowserItems();
    auto kept = NewDatasetBrowserItems();
    auto *items = dynamic_cast<TDatasetBrowserItems *>(kept.get());
    ASSERT_NE(items, nullptr);
    EXPECT_FALSE(items->HasContent());
    // A calculated field alone makes HasContent true, but Count leaves it out: it is 1 once ROAD
    // is added.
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
    // The cast gives null whether the factory returns nothing or another kind of object.
    EXPECT_EQ(dynamic_cast<TDatasetBrowserItems *>(NewDatasetBrowserItems().get()), nullptr);
}

TEST(DatasetBrowserItems, AutomationHandsOutTheListAndCopiesAnotherTwinsList)
{
    TDatasetBrowserItems kept;
    kept.Items().Add().FieldName = "ROAD";
    auto twin = std::dynamic_pointer_cast<TCBrowserItems>(kept.AutomationObject());
    ASSERT_TRUE(twin);
    EXPECT_EQ(twin->Items(), &kept.Items());

    TBrowserItems other;
    other.Add().FieldName = "KM";
    other.CalcFields().Add().FieldName = "SUM";
    kept.AssignFromAutomation(other.GetTwin().get());
    ASSERT_EQ(kept.Count(), 1);
    EXPECT_EQ(kept.Items().GetItem(0).FieldName, "KM");
    EXPECT_EQ(kept.Items().CalcFields().GetCount(), 1);
    // This twin stands for the holder's own list, so clearing the list before copying would lose
    // the item.
    kept.AssignFromAutomation(twin.get());
    EXPECT_EQ(kept.Count(), 1) << "its own list stays as it is";

    auto gone = std::make_unique<TBrowserItems>();
    // The twin outlives its list here, and assigning from it must throw instead of reading the
    // destroyed list.
    auto goneTwin = gone->GetTwin();
    gone.reset();
    EXPECT_THROW(kept.AssignFromAutomation(goneTwin.get()), EDataLayerError);
    TComAutoObject foreign;
    EXPECT_THROW(kept.AssignFromAutomation(&foreign), EDataLayerError);
    // Neither refused assignment may have touched the list.
    EXPECT_EQ(kept.Count(), 1);

    // Null clears the calculated fields as well, since they alone would keep HasContent true.
    kept.AssignFromAutomation(nullptr);
    EXPECT_FALSE(kept.HasContent());
}
