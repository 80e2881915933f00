#include "library/core/system/PasswordScrambler.h"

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
    // Stored documents hold scrambled texts: the same text always scrambles the same way.
    // 'a' (61) xor 1F + 5B is D9, the Windows-1251 letter Щ.
    EXPECT_EQ(ScramblePassword(QStringLiteral("a")), QStringLiteral("Щ"));
    EXPECT_EQ(ScramblePassword(QStringLiteral("Пароль")), ScramblePassword(QStringLiteral("Пароль")));
}
