/*
 * Stores properties of sample components as text and reads them back, with a map in place of a
 * real store. Entries pair an object with a property name; the storage turns them into items named
 * object, underscore, property and passes those to the two callbacks. Storing and loading thus
 * meet only in the map, which lets a test compare the whole map, or fill it by hand with awkward
 * texts. The object name is part of the key, so both sides have to use the same one.
 */
#include "library/core/storage/PropInfoList.h"
#include "library/core/storage/PropsStorage.h"
#include "platform/base/Exception.h"

#include "library/core/tests/storage/StorageTestComponents.h"
#include "platform/testing/QtPrinters.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

// A property storage over a map of "Section/Item" texts.
struct MapStorage
{
    QMap<QString, QString> values;
    // Writing this item throws; while it is empty, the named items of the tests are written
    // normally.
    QString failingItem;

    // The callbacks capture this object, so the returned storage must not outlive it. The tests
    // use it as a temporary within one statement.
    TPropsStorage Storage()
    {
        TPropsStorage storage;
        storage.Section = QStringLiteral("TForm1");
        storage.ReadCallback = [this](const QString &section, const QString &item,
                                      const QString &defaultValue) {
            return values.value(section + '/' + item, defaultValue);
        };
        storage.WriteCallback = [this](const QString &section, const QString &item,
                                       const QString &value) {
            if (item == failingItem)
                throw Exception(QStringLiteral("write failed"));
            values[section + '/' + item] = value;
        };
        return storage;
    }
};

QList<TStoredProp> Entries(QObject *component, const QStringList &properties)
{
    QList<TStoredProp> entries;
    for (const QString &property : properties)
        entries.append({component, property});
    return entries;
}

// Big is listed on purpose: it is of a kind that the storage does not handle, and it must not
// appear among the written items.
const QStringList allKinds = {"Count", "Letter", "Checked", "Alignment", "Members", "Single",
                              "Value",  "Extended", "Text", "Font", "Box", "Big"};

} // namespace

TEST(PropsStorage, WritesEachKindAsItsText)
{
    SampleBox box;
    box.Width = 42;
    SampleComponent edit(QStringLiteral("Edit1"));
    edit.Count = -15;
    edit.Letter = QChar(0x0416);
    edit.Checked = true;
    edit.Alignment = SampleComponent::taCenter;
    edit.Members = SampleComponent::m0 | SampleComponent::m15 | SampleComponent::m16 |
                   SampleComponent::m31;
    edit.Single = 1.0f / 3;
    edit.Value = 1.0 / 3;
    edit.Extended = 1.0L / 3;
    // The outer blanks are lost on writing, so a text with meaningful blanks at its ends does not
    // survive.
    edit.Text = QStringLiteral("  Дорога  ");
    edit.Font = QFont(QStringLiteral("Tahoma"), 11);
    edit.Font.setBold(true);
    edit.Box = &box;
    edit.Big = 5;

    MapStorage map;
    map.Storage().StoreObjectsProps(Entries(&edit, allKinds));

    // A font spreads over three items, and an object property such as Box is stored through its
    // own property, as BoxWidth. The fractions show the digits kept: 7 for Single, 15 for Value,
    // 18 for Extended.
    const QMap<QString, QString> expected = {
        {"TForm1/Edit1_Count", "-15"},
        {"TForm1/Edit1_Letter", QStringLiteral("Ж")},
        {"TForm1/Edit1_Checked", "True"},
        {"TForm1/Edit1_Alignment", "taCenter"},
        {"TForm1/Edit1_Members", "[m0,m15,m16,m31]"},
        {"TForm1/Edit1_Single", "0.3333333"},
        {"TForm1/Edit1_Value", "0.333333333333333"},
        {"TForm1/Edit1_Extended", "0.333333333333333333"},
        {"TForm1/Edit1_Text", QStringLiteral("Дорога")},
        {"TForm1/Edit1_FontName", "Tahoma"},
        {"TForm1/Edit1_FontSize", "11"},
        {"TForm1/Edit1_FontStyle", "[fsBold]"},
        {"TForm1/Edit1_BoxWidth", "42"},
    };
    // Comparing the whole map also proves that nothing extra was written.
    EXPECT_EQ(map.values, expected);
}

TEST(PropsStorage, EveryKindComesBack)
{
    SampleBox savedBox;
    savedBox.Width = 7;
    SampleComponent saved(QStringLiteral("Edit1"));
    saved.Count = 12;
    saved.Letter = QLatin1Char('z');
    saved.Checked = true;
    saved.Alignment = SampleComponent::taRightJustify;
    saved.Members = SampleComponent::m1 | SampleComponent::m20 | SampleComponent::m31;
    saved.Single = 2.5e-7f;
    saved.Value = -1.25e300;
    saved.Extended = 1.0L / 7;
    saved.Text = QStringLiteral("Текст");
    saved.Font = QFont(QStringLiteral("Arial"), 14);
    saved.Font.setItalic(true);
    saved.Font.setUnderline(true);
    saved.Box = &savedBox;
    MapStorage map;
    map.Storage().StoreObjectsProps(Entries(&saved, allKinds));

    SampleBox box;
    SampleComponent restored(QStringLiteral("Edit1"));
    // Loading fills the object that the property already points to, so the restored component
    // needs a box of its own.
    restored.Box = &box;
    map.Storage().LoadObjectsProps(Entries(&restored, allKinds));
    EXPECT_EQ(restored.Count, 12);
    EXPECT_EQ(restored.Letter, QLatin1Char('z'));
    EXPECT_TRUE(restored.Checked);
    EXPECT_EQ(restored.Alignment, SampleComponent::taRightJustify);
    EXPECT_EQ(restored.Members, saved.Members);
    EXPECT_EQ(restored.Single, 2.5e-7f);
    EXPECT_EQ(restored.Value, -1.25e300);
    // 1/7 has no finite decimal form, so the 18 digits in the text bring back only a near value.
    // The Single and Value used here are short decimals and come back exactly.
    EXPECT_LT(std::abs(restored.Extended - saved.Extended), 1e-18L);
    EXPECT_EQ(restored.Text, QStringLiteral("Текст"));
    EXPECT_EQ(restored.Font.family(), QStringLiteral("Arial"));
    EXPECT_EQ(restored.Font.pointSize(), 14);
    EXPECT_TRUE(restored.Font.italic());
    EXPECT_TRUE(restored.Font.underline());
    EXPECT_FALSE(restored.Font.bold());
    EXPECT_EQ(box.Width, 7);
    // Very small and very large numbers are written with an exponent, with a capital E and no
    // padding zeros.
    EXPECT_EQ(map.values.value("TForm1/Edit1_Single"), "2.5E-7");
    EXPECT_EQ(map.values.value("TForm1/Edit1_Value"), "-1.25E300");
}

TEST(PropsStorage, ReadsForgivingTexts)
{
    MapStorage map;
    map.values = {
        {"TForm1/Edit1_Alignment", "TACENTER"},
        {"TForm1/Edit1_Checked", " true "},
        {"TForm1/Edit1_Members", "[ m1 , nothing,M16]"},
        {"TForm1/Edit1_Count", "12abc"},
        {"TForm1/Edit1_Value", "1,5"},
        {"TForm1/Edit1_Letter", "xyz"},
    };
    SampleComponent edit(QStringLiteral("Edit1"));
    // Values other than the defaults tell a property that was set from one that was left alone:
    // the bad text for Count turns it into 0, while the bad text for Value leaves the 3.
    edit.Value = 3;
    edit.Count = 4;
    map.Storage().LoadObjectsProps(Entries(&edit, allKinds));
    EXPECT_EQ(edit.Alignment, SampleComponent::taCenter);
    EXPECT_TRUE(edit.Checked);
    // Names in a set are matched without regard to case or blanks, and an unknown name is skipped
    // without losing the others.
    EXPECT_EQ(edit.Members, SampleComponent::m1 | SampleComponent::m16);
    EXPECT_EQ(edit.Count, 0);
    EXPECT_EQ(edit.Value, 3);
    EXPECT_EQ(edit.Letter, QLatin1Char('x'));

    map.values = {{"TForm1/Edit1_Alignment", "taNowhere"}};
    map.Storage().LoadObjectsProps(Entries(&edit, {"Alignment"}));
    // An unknown enumeration name keeps the value from the previous load.
    EXPECT_EQ(edit.Alignment, SampleComponent::taCenter);
}

TEST(PropsStorage, AFailedWriteSkipsOnlyItsProperty)
{
    SampleComponent edit(QStringLiteral("Edit1"));
    edit.Count = 3;
    edit.Text = QStringLiteral("t");
    MapStorage map;
    map.failingItem = QStringLiteral("Edit1_Count");
    // Text comes last, after a write that throws and a property that does not exist, so its
    // presence in the map shows that neither stopped the loop. No exception reaches the caller
    // either.
    map.Storage().StoreObjectsProps(Entries(&edit, {"Count", "Missing", "Text"}));
    EXPECT_EQ(map.values, (QMap<QString, QString>{{"TForm1/Edit1_Text", "t"}}));
}

TEST(PropInfoList, FindsPropertiesByExactName)
{
    SampleComponent edit(QStringLiteral("Edit1"));
    const TPropInfoList list(&edit);
    ASSERT_NE(list.Find(QStringLiteral("Checked")), nullptr);
    // A bool property is reported as an enumeration, so code that branches on the kind has to tell
    // the two apart itself.
    EXPECT_EQ(PropKind(*list.Find(QStringLiteral("Checked"))), pkEnumeration);
    // Property names are case-sensitive here, unlike the enumeration texts read by the storage.
    EXPECT_EQ(list.Find(QStringLiteral("checked")), nullptr);
    EXPECT_EQ(PropKind(*list.Find(QStringLiteral("Big"))), pkOther);
}
