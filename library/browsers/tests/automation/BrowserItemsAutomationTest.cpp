/*
 * Tests the automation twins of browser items, calculated fields and their lists. Two tests walk
 * the meta-object, one to fix the order of the accessors and one to write and read back each item
 * property by name, so a new property is covered once it appears there. The others drive the twins
 * directly and compare them with the native objects, covering conversions, bad indexes and the
 * error state, which reflects the latest call. The last one lets the model die first and uses the
 * twins it leaves behind.
 */
#include "library/browsers/automation/CBrowserItem.h"
#include "library/browsers/automation/CBrowserItems.h"
#include "library/browsers/automation/CCalcField.h"
#include "library/browsers/automation/CCalcFields.h"
#include "library/browsers/items/BrowserItems.h"
#include "library/core/automation/TwinMembers.h"

#include <QMetaMethod>
#include <gtest/gtest.h>

namespace {

// The names of a twin's own members in interface order, as its meta-object gives them.
QStringList MethodNames(const QMetaObject &meta)
{
    QStringList names;
    for (const QByteArray &name : OwnTwinMethodNames(meta))
        names << QString::fromLatin1(name);
    return names;
}

// A value away from the default for a property of the type.
QVariant SampleValue(const QString &property, QMetaType type)
{
    // The names are tested before the type because these properties are strings with a required
    // form; an identifier that is not a GUID would be refused by the setter.
    if (property.endsWith("InterfaceID"))
        return QStringLiteral("{0A0B0C0D-1111-2222-3333-444444444444}");
    // The text ends with a line break because the getter writes one after each line, and without
    // it the round trip would not compare equal. Names such as RadioItemsField end differently and
    // get the plain text below.
    if (property.endsWith("Items") || property.endsWith("Values"))
        return QStringLiteral("one\r\nдва\r\n");
    switch (type.id()) {
    case QMetaType::QString:
        return QStringLiteral("текст");
    case QMetaType::Int:
        return 5;
    case QMetaType::Double:
        return 2.5;
    // A Boolean also lands here, as its sample depends on the current value and is made by the
    // caller. A type without a sample stays invalid and stops the test.
    default:
        return QVariant();
    }
}

QVariant Call(QObject &twin, const QMetaMethod &getter)
{
    // Built with the getter's return type so that data() points to storage of that type for the
    // call to write into. The direct connection runs the getter at once, so the value is there
    // when invoke returns.
    QVariant result(getter.returnMetaType());
    getter.invoke(&twin, Qt::DirectConnection,
                  QGenericReturnArgument(getter.typeName(), result.data()));
    return result;
}

} // namespace

TEST(BrowserItemsAutomation, ItemAccessorsFollowTheInterfaceOrder)
{
    QStringList expected{"Edit"};
    const char *const properties[] = {
        "FieldName", "FieldView", "DisplayName", "DefaultValue", "Required", "ReadOnly",
        "Visible", "ColumnName", "ControlWidth", "ControlHeight", "ColumnWidth", "FontName",
        "FontSize", "FontColor", "FontStyle", "FontCharset", "ButtonText", "Alignment",
        "EditMask", "DisplayFormat", "EditFormat", "RangeCheck", "MaxIntValue", "MinIntValue",
        "MaxFloatValue", "MinFloatValue", "Precision", "DateTimeStyle", "TimeView",
        "ValueChecked", "ValueUnchecked", "ComboInterfaceID", "ComboDatabaseID",
        "ComboDatasetID", "ComboField", "ComboItems", "RadioInterfaceID", "RadioDatabaseID",
        "RadioDatasetID", "RadioItemsField", "RadioValuesField", "RadioItems", "RadioValues",
        "LookupInterfaceID", "LookupDatabaseID", "LookupDatasetID", "LookupKeyField",
        "LookupListField", "LookupParams", "DropDownAlign", "DropDownWidth", "ImageCenter",
        "ImageStretch", "AutoDisplay", "MemoScrollBars", "MemoWordWrap", "RtfPlainText",
        "RtfHideScrollers", "BinaryBytePerRow", "BinaryShowAddress", "BinaryShowText",
        "BinaryCtrlAsDot",
    };
    // Each getter is followed at once by its setter. The round-trip test below relies on this when
    // it takes the next method as the setter.
    for (const char *property : properties)
        expected << QStringLiteral("Get%1").arg(property) << QStringLiteral("Set%1").arg(property);
    // Comparing whole lists catches a missing, an added and a moved method alike.
    EXPECT_EQ(MethodNames(TCBrowserItem::staticMetaObject), expected);
    EXPECT_EQ(MethodNames(TCCalcField::staticMetaObject),
              QStringList({"Edit", "GetFieldName", "SetFieldName", "GetDataType", "SetDataType",
                           "GetExpression", "SetExpression", "GetFieldSize", "SetFieldSize"}));
}

TEST(BrowserItemsAutomation, EveryItemPropertyRoundTrips)
{
    const QMetaObject &meta = TCBrowserItem::staticMetaObject;
    // Starting at methodOffset leaves out the methods inherited from the base classes.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod getter = meta.method(i);
        const QString name = QString::fromLatin1(getter.name());
        if (!name.startsWith("Get"))
            continue;
        const QString property = name.mid(3);
        const QMetaMethod setter = meta.method(i + 1);
        // Stops the test before a wrong method could be invoked with this property's value.
        ASSERT_EQ(QString::fromLatin1(setter.name()), "Set" + property);
        // A fresh list for each property, so no setter can affect the check of another.
        TBrowserItems items;
        auto twin = items.Add().GetAutomationObject();
        const QVariant before = Call(*twin, getter);
        QVariant value = SampleValue(property, getter.returnMetaType());
        // The opposite of the current value is the one Boolean sure to show a change.
        if (getter.returnMetaType().id() == QMetaType::Bool)
            value = !before.toBool();
        ASSERT_TRUE(value.isValid()) << property.toStdString();
        ASSERT_TRUE(setter.invoke(twin.get(), Qt::DirectConnection,
                                  QGenericArgument(setter.parameterTypeName(0).constData(),
                                                   value.constData())));
        // Asked before the getter runs again, since a later call that succeeds clears the error
        // state.
        EXPECT_FALSE(twin->Failed()) << property.toStdString();
        EXPECT_EQ(Call(*twin, getter), value) << property.toStdString();
        // Guards against a sample equal to the default, with which a setter that does nothing
        // would pass the check above.
        EXPECT_NE(Call(*twin, getter), before) << property.toStdString();
    }
}

TEST(BrowserItemsAutomation, ItemEdgeCases)
{
    TBrowserItems items;
    TBrowserItem &item = items.Add();
    auto twin = item.GetAutomationObject();
    const QString guid = "{0A0B0C0D-1111-2222-3333-444444444444}";
    twin->SetComboInterfaceID(guid);
    // A refused identifier leaves the old one in place, and the successful getter that follows
    // clears the failure.
    twin->SetComboInterfaceID("{not a guid}");
    EXPECT_TRUE(twin->Failed());
    EXPECT_FALSE(twin->ErrorMessage().isEmpty());
    EXPECT_EQ(twin->GetComboInterfaceID(), guid);
    EXPECT_FALSE(twin->Failed());

    twin->SetComboItems("a\r\nb\r\nc");
    EXPECT_EQ(twin->GetComboItems(), "a\r\nb\r\nc\r\n");
    // Each of the three line-break styles ends one line, and "\r\n" counts once. The doubled break
    // before "w" therefore gives one empty entry, five in all.
    twin->SetRadioItems("x\ry\nz\r\n\r\nw");
    EXPECT_EQ(item.RadioItems, QStringList({"x", "y", "z", "", "w"}));
    // An empty text means no lines, not a list with one empty line.
    twin->SetRadioValues("");
    EXPECT_TRUE(item.RadioValues.isEmpty());
    EXPECT_EQ(twin->GetRadioValues(), "");

    // The three switches share one number. Turning the text off takes 7 to 5, so its bit is 2;
    // with the text back on and the other two off, 2 is what remains.
    EXPECT_EQ(item.BinaryOptions, 7);
    twin->SetBinaryShowText(false);
    EXPECT_EQ(item.BinaryOptions, 5);
    EXPECT_FALSE(twin->GetBinaryShowText());
    EXPECT_TRUE(twin->GetBinaryShowAddress());
    twin->SetBinaryShowText(true);
    EXPECT_EQ(item.BinaryOptions, 7);
    twin->SetBinaryCtrlAsDot(false);
    twin->SetBinaryShowAddress(false);
    EXPECT_EQ(item.BinaryOptions, 2);

    // Only the low byte is kept: 271 is 256 + 15.
    twin->SetFieldView(271);
    EXPECT_EQ(item.FieldView, 15);
    EXPECT_EQ(twin->GetFieldView(), 15);
    twin->SetFieldView(16);
    EXPECT_EQ(item.GetImageIndex(), -1);
    // The low byte of -1 is 255.
    twin->SetFontStyle(-1);
    EXPECT_EQ(twin->GetFontStyle(), 255);
    twin->Edit();
    EXPECT_FALSE(twin->Failed());
}

TEST(BrowserItemsAutomation, TheListHandsOutTheTwinsOfItsItemsAndCalculatedFields)
{
    TBrowserItems items;
    auto twin = items.GetAutomationObject();
    // Asking again gives the same twin, which is why the items below can be compared by pointer.
    EXPECT_EQ(items.GetAutomationObject(), twin);
    auto added = twin->Add();
    ASSERT_NE(added, nullptr);
    added->SetFieldName("ROAD");
    added->SetDisplayName("Дорога");
    EXPECT_EQ(twin->GetCount(), 1);
    EXPECT_EQ(twin->GetItem(0), added);
    // Both searches ignore case, for Cyrillic letters too.
    EXPECT_EQ(twin->FindByFieldName("road"), added);
    EXPECT_EQ(twin->FindByDisplayName("ДОРОГА"), added);
    // A name that is not found gives null without a failure, while an index out of range, as
    // below, gives null and a failure.
    EXPECT_EQ(twin->FindByFieldName("other"), nullptr);
    EXPECT_FALSE(twin->Failed());
    // With one item the valid indexes end at 0, so 1 is the first one past the end.
    EXPECT_EQ(twin->GetItem(1), nullptr);
    EXPECT_TRUE(twin->Failed());
    EXPECT_EQ(twin->GetItem(-1), nullptr);
    EXPECT_TRUE(twin->Failed());
    EXPECT_EQ(twin->GetNativeObject(), &items);
    EXPECT_FALSE(twin->Edit());
    twin->AddFieldsDialog();
    // The dialog needs a data source, and this list has none.
    EXPECT_TRUE(twin->Failed());
    EXPECT_EQ(twin->ErrorMessage(), "Источник данных не подключен к TBrowser");
    twin->MakeDefault();
    EXPECT_FALSE(twin->Failed());
    EXPECT_EQ(items.GetCount(), 0);
    // The item's twin outlived its item.
    EXPECT_EQ(added->GetFieldName(), "");
    EXPECT_FALSE(added->Failed());

    auto calcFields = twin->GetCalcFields();
    ASSERT_NE(calcFields, nullptr);
    auto calc = calcFields->Add();
    calc->SetFieldName("SUM");
    // The type keeps its low byte as well: 300 - 256 is 44.
    calc->SetDataType(300);
    calc->SetExpression("A+B");
    calc->SetFieldSize(12);
    EXPECT_EQ(calc->GetFieldName(), "SUM");
    EXPECT_EQ(calc->GetDataType(), 44);
    EXPECT_EQ(calc->GetExpression(), "A+B");
    EXPECT_EQ(calc->GetFieldSize(), 12);
    EXPECT_FALSE(calc->Edit());
    EXPECT_EQ(calcFields->GetCount(), 1);
    EXPECT_EQ(calcFields->GetItem(0), calc);
    EXPECT_EQ(calcFields->GetItem(1), nullptr);
    EXPECT_TRUE(calcFields->Failed());
    // A bad index fails and must leave the list as it was, which the count confirms.
    calcFields->Delete(3);
    EXPECT_TRUE(calcFields->Failed());
    EXPECT_EQ(calcFields->GetCount(), 1);
    calcFields->Delete(0);
    EXPECT_FALSE(calcFields->Failed());
    // The deleted field's twin goes neutral in the same way as the item's twin above.
    EXPECT_EQ(calc->GetFieldName(), "");
    calcFields->Add();
    calcFields->Clear();
    // Read from the native list, to show that Clear reached the model and not just the twin.
    EXPECT_EQ(items.CalcFields().GetCount(), 0);
}

TEST(BrowserItemsAutomation, AfterTheModelIsGoneEveryCallSucceedsNeutrally)
{
    // Declared outside the block below, so these pointers keep the twins alive when the list is
    // destroyed at its end.
    std::shared_ptr<TCBrowserItems> list;
    std::shared_ptr<TCBrowserItem> item;
    std::shared_ptr<TCCalcFields> calcFields;
    std::shared_ptr<TCCalcField> calc;
    {
        TBrowserItems items;
        list = items.GetAutomationObject();
        item = list->Add();
        item->SetFieldName("X");
        calcFields = list->GetCalcFields();
        calc = calcFields->Add();
    }
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(list->Add(), nullptr);
    EXPECT_EQ(list->GetItem(0), nullptr);
    EXPECT_EQ(list->FindByFieldName("X"), nullptr);
    EXPECT_EQ(list->GetNativeObject(), nullptr);
    EXPECT_EQ(list->GetCalcFields(), nullptr);
    EXPECT_FALSE(list->Edit());
    list->MakeDefault();
    // The same call failed on a living list without a data source; with no model it must not.
    list->AddFieldsDialog();
    EXPECT_FALSE(list->Failed());

    EXPECT_EQ(item->GetFieldName(), "");
    EXPECT_EQ(item->GetControlWidth(), 0);
    EXPECT_FALSE(item->GetVisible());
    EXPECT_EQ(item->GetComboInterfaceID(), "");
    // A living item refuses a malformed identifier, as ItemEdgeCases shows. Here there is nothing
    // to set, so even a bad text must pass without a failure.
    item->SetComboInterfaceID("bad");
    item->SetFieldName("Y");
    item->Edit();
    EXPECT_FALSE(item->Failed());

    EXPECT_EQ(calcFields->GetCount(), 0);
    EXPECT_EQ(calcFields->Add(), nullptr);
    // An index that fails on a living list is ignored once the model is gone.
    calcFields->Delete(5);
    calcFields->Clear();
    EXPECT_FALSE(calcFields->Failed());
    EXPECT_EQ(calc->GetDataType(), 0);
    EXPECT_FALSE(calc->Edit());
    calc->SetExpression("1");
    EXPECT_FALSE(calc->Failed());
}
