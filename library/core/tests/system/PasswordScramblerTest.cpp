#include "library/core/system/PasswordScrambler.h"

#include "platform/base/AnsiCodec.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

TEST(PasswordScrambler, RoundTripsLatinAndCyrillicPasswords)
{
    for (const char *password : {"", "a", "secret password 123", "Пароль-Ёж", "ЯяЁё№"}) {
        const QString text = QString::fromUtf8(password);
        const QString scrambled = ScramblePassword(text);
        EXPECT_EQ(scrambled.size(), text.size());
        if (!text.isEmpty()) {
            EXPECT_NE(scrambled, text);
        }
        EXPECT_EQ(UnscramblePassword(scrambled), text) << password;
    }
}

TEST(PasswordScrambler, KeyNeverChanges)
{
    // Stored documents hold scrambled texts: the same text always scrambles to the same bytes.
    // 'a' (61) xor 1F + 5B is D9, the Windows-1251 letter Щ; the key repeats after 8 bytes.
    EXPECT_EQ(ScramblePassword(QStringLiteral("a")), QStringLiteral("Щ"));
    struct Case { const char *password; QByteArray scrambled; };
    const Case cases[] = {
        {"Пароль", QByteArray("\x2B\x7F\x25\xD6\x0E\x76")},
        {"abcdefghij", QByteArray("\xD9\x01\xB4\x4C\x98\xDC\xC7\x60\xD1\x09")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StringToAnsi(ScramblePassword(QString::fromUtf8(c.password))), c.scrambled)
            << c.password;
}
