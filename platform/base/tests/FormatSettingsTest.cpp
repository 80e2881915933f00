/*
 * Checks that time formats lose their zone fields, first on single patterns and then on the
 * formats of several locales.
 */
#include "platform/base/FormatSettings.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

TEST(FormatSettings, TimeFormatsLoseTheirZoneFields)
{
    // The cases cover a zone at the end and at the front, and quoted text whose own t must
    // survive.
    const struct
    {
        const char *format;
        const char *expected;
    } cases[] = {
        {"HH:mm:ss t", "HH:mm:ss"},
        {"HH:mm:ss tttt", "HH:mm:ss"},
        {"h:mm:ss AP t", "h:mm:ss AP"},
        {"t HH:mm:ss", "HH:mm:ss"},
        {"HH:mm:ss 'at' t", "HH:mm:ss 'at'"},
        {"HH 'o''clock' mm", "HH 'o''clock' mm"},
        {"HH:mm", "HH:mm"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WithoutTimeZone(QString::fromLatin1(c.format)), QString::fromLatin1(c.expected)) << c.format;
}

// Whatever locale the user runs under, the date-times people read show no zone.
TEST(FormatSettings, NoLocaleShowsATimeZone)
{
    // A moment in UTC makes a zone field left in the format print a name that the checks below can
    // find.
    const QDateTime moment(QDate(2023, 7, 16), QTime(15, 0, 0), QTimeZone::utc());
    for (const char *name : {"ru_RU", "en_US", "de_DE", "fr_FR", "ja_JP", "ar_EG", "C"}) {
        const QLocale locale{QLatin1String(name)};
        const FormatSettings settings = FormatSettings::FromLocale(locale);
        for (const QString &format : {settings.LongTimeFormat, settings.ShortTimeFormat}) {
            // Formatting through the C locale leaves the pattern as the only thing taken from the
            // tested locale.
            const QString text = QLocale::c().toString(moment, settings.ShortDateFormat + u' ' + format);
            EXPECT_FALSE(text.contains(QLatin1String("UTC")) || text.contains(QLatin1String("GMT")))
                << name << ": " << text.toStdString();
            EXPECT_FALSE(text.endsWith(u' ')) << name;
        }
        // The minutes and seconds of 15:00:00 must still show, which guards against removing too
        // much.
        EXPECT_TRUE(QLocale::c().toString(moment.time(), settings.LongTimeFormat).contains(QLatin1String("00")))
            << name << ": the time itself stays";
    }
}

} // namespace
