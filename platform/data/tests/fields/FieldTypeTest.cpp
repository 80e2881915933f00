/*
 * Pins down the field type table and the text conversions of a single field. The ordinals are
 * checked as fixed numbers because they are stored, so a type inserted in the middle of the
 * enumeration would change the meaning of data already written. The setter tests run without a
 * dataset, on fields made directly from a name, a type and a size.
 */
#include "platform/base/FormatSettings.h"
#include "platform/data/fields/Field.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

TEST(FieldType, TheFortyNineTypesKeepTheirStoredOrdinals)
{
    EXPECT_EQ(fieldTypeCount, 49);
    struct Case { TFieldType type; int ordinal; const char *name; };
    const Case cases[] = {
        {ftUnknown, 0, "ftUnknown"},   {ftAutoInc, 14, "ftAutoInc"},       {ftWideString, 24, "ftWideString"},
        {ftFMTBcd, 37, "ftFMTBcd"},    {ftFixedWideChar, 38, "ftFixedWideChar"}, {ftWideMemo, 39, "ftWideMemo"},
        {ftLongWord, 42, "ftLongWord"}, {ftExtended, 45, "ftExtended"},    {ftStream, 48, "ftStream"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(int(c.type), c.ordinal);
        EXPECT_EQ(FieldTypeName(c.type), c.name);
        EXPECT_EQ(FieldTypeFromOrdinal(c.ordinal), c.type);
    }
    // The valid ordinals are 0 to 48, so 49 is the first one past the end; numbers outside the
    // range give ftUnknown instead of raising.
    EXPECT_EQ(FieldTypeFromOrdinal(49), ftUnknown);
    EXPECT_EQ(FieldTypeFromOrdinal(-1), ftUnknown);
}

TEST(FieldType, TablesOfBlobTypesAndOfTypesWithAFieldClass)
{
    int blobs = 0;
    int withoutClass = 0;
    // Each true adds 1, so the sums count the types for which the predicate holds. A new type that
    // is a blob or lacks a field class needs its total below changed.
    for (int i = 0; i < fieldTypeCount; ++i) {
        blobs += IsBlobFieldType(TFieldType(i));
        withoutClass += !HasDefaultFieldClass(TFieldType(i));
    }
    EXPECT_EQ(blobs, 11);
    EXPECT_EQ(withoutClass, 4);
    EXPECT_TRUE(IsBlobFieldType(ftMemo));
    EXPECT_TRUE(IsBlobFieldType(ftWideMemo));
    EXPECT_FALSE(IsBlobFieldType(ftBytes));
    EXPECT_FALSE(HasDefaultFieldClass(ftCursor));
    EXPECT_TRUE(HasDefaultFieldClass(ftGuid));
}

TEST(Field, SettersTakePeoplesTextsAndRefuseOthers)
{
    struct Case { TFieldType type; const char *text; QVariant value; };
    // Empty text is a value for a string field but null for an integer field.
    const Case cases[] = {
        {ftInteger, " 12 ", qint64(12)},
        {ftFloat, "2,5", 2.5},
        {ftBoolean, "Да", true},
        {ftDate, "01.05.2024", QDate(2024, 5, 1)},
        {ftWideString, "", QString("")},
        {ftInteger, "", QVariant()},
    };
    FormatSettings settings;
    settings.DecimalSeparator = QLatin1Char(',');
    // The scope puts the decimal comma in force for the conversions below, which is why "2,5"
    // reads as 2.5.
    FormatSettingsScope scope(settings);
    for (const Case &c : cases) {
        TField field("F", c.type, 0);
        field.SetAsString(QString::fromUtf8(c.text));
        EXPECT_EQ(field.Value(), c.value) << c.text;
    }
    TField number("N", ftInteger, 0);
    EXPECT_THROW(number.SetAsString("12a"), EDatabaseError);
    TField text("T", ftWideString, 10);
    // The handler gets the field's own text in shown and may replace it. It adds brackets only for
    // display, so Text() still returns the bare "x" that an editor would need.
    text.OnGetText = [](TField &, QString &shown, bool displayText) { shown = displayText ? "[" + shown + "]" : shown; };
    text.SetAsString("x");
    EXPECT_EQ(text.DisplayText(), "[x]");
    EXPECT_EQ(text.Text(), "x");
}
