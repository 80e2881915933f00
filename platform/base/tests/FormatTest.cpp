/*
 * Checks Format on each kind of conversion, on formats it must reject and on texts that look like
 * formats. The fixture fixes the separators, so the expected texts do not depend on the system
 * locale.
 */
#include "platform/base/Exception.h"
#include "platform/base/Format.h"
#include "platform/base/FormatSettings.h"

#include <gtest/gtest.h>

namespace {

struct FormatUnderCommaSettings : testing::Test
{
    // The lambda runs at once to fill the settings the scope needs; gtest builds a new fixture for
    // each test, so the former settings return after it.
    FormatSettingsScope scope{[] {
        FormatSettings settings;
        settings.DecimalSeparator = QLatin1Char(',');
        settings.ThousandSeparator = QLatin1Char(' ');
        return settings;
    }()};
};

TEST_F(FormatUnderCommaSettings, ConversionsOfEveryKind)
{
    // Some results hinge on rounding: 1.005 is stored slightly below that value and gives 1,00;
    // 2.5 is an exact tie and goes to the even 2; 999.96 becomes 1000.0 before it is grouped.
    const struct
    {
        QString format;
        FormatArgument argument;
        const char *expected;
    } cases[] = {
        {"%d", 42, "42"},
        {"%5d|", -42, "  -42|"},
        {"%-5d|", 42, "42   |"},
        {"%.4d", -42, "-0042"},
        {"%u", -1, "4294967295"},
        {"%x", 255, "FF"},
        {"%.4x", 255, "00FF"},
        {"%.2f км", 6.0, "6,00 км"},
        {"%f", 1.005, "1,00"},
        {"%.0f", 2.5, "2"},
        {"%e", 6.0, "6,00000000000000E+000"},
        {"%.3e", -12345.0, "-1,23E+004"},
        {"%g", 6.0, "6"},
        {"%g", 0.5, "0,5"},
        {"%g", 1e20, "1E+20"},
        {"%n", 1234567.891, "1 234 567,89"},
        {"%m", -1234.5, "-1 234,50"},
        {"%.1n", 999.96, "1 000,0"},
        {"%s шт", QString("6"), "6 шт"},
        {"%.2s", QString("abc"), "ab"},
        {"[%6s]", QString("ab"), "[    ab]"},
        {"%%%s", QString("a"), "%a"},
        {"%0:s-%0:s", QString("a"), "a-a"},
        {"%f", std::numeric_limits<double>::quiet_NaN(), "NAN"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Format(c.format, {c.argument}).toStdString(), c.expected) << c.format.toStdString();
}

TEST(Format, AWrongKindOrAMissingArgumentIsAConversionError)
{
    // With the single argument 6.5, "%f %f" fails at its second specifier and "%1:f" points past
    // the list.
    const char *formats[] = {"%d", "%s", "%p", "%f %f", "%z", "%", "%5", "%1:f"};
    for (const char *format : formats)
        EXPECT_THROW(Format(QString::fromUtf8(format), {6.5}), EConvertError) << format;
    EXPECT_THROW(Format(QStringLiteral("%f"), {QStringLiteral("6")}), EConvertError);
}

TEST(Format, PointersAndUserTextsPassUnchanged)
{
    int value = 0;
    // The 16 digits hold for 8-byte pointers.
    EXPECT_EQ(Format(QStringLiteral("%p"), {static_cast<const void *>(&value)}).size(), 16);
    EXPECT_EQ(Format(QStringLiteral("%s"), {QStringLiteral("%n%s%d")}), QStringLiteral("%n%s%d"));
}

} // namespace
