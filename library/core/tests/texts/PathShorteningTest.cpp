/*
 * Checks that a long path is shortened to a given length by putting three dots in its middle, and
 * that an existing file is named by its absolute path.
 */
#include "library/core/texts/PathShortening.h"

#include "platform/testing/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ShortenPath, CutsMiddleFoldersThenTheName)
{
    struct Case { const char *name; int maxLength; const char *text; };
    // At 20, eight characters of the start, three dots and the nine of "/file.txt" fill the limit
    // exactly. A name with neither folder nor extension is returned whole, even when it exceeds
    // the limit.
    const Case cases[] = {
        {"", 20, ""},
        {"/short/name.txt", 20, "/short/name.txt"},
        {"/home/user/documents/projects/file.txt", 20, "/home/us.../file.txt"},
        {"/home/user/documents/projects/file.txt", 10, "/home/us.../file.txt"}, // at least 20
        {"/home/user/documents/projects/file.txt", 30, "/home/user/documen.../file.txt"},
        // The name itself is too long: its start and extension stay.
        {"/a/averyveryverylongfilename.geo", 20, "/a/averyveryve...geo"},
        {"averyveryveryverylongname.txt", 20, "averyveryveryv...txt"},
        {"nodelimiterandnodotatallinthisname", 20,
         "nodelimiterandnodotatallinthisname"},
    };
    for (const Case &c : cases) {
        const QString text = ShortenPath(QString::fromUtf8(c.name), c.maxLength);
        EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.name;
    }
}

TEST(ShortenPath, NamesAnExistingFileByItsAbsolutePath)
{
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("f.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString relative = QDir::current().relativeFilePath(file.fileName());
    // The large limit rules out shortening, so only the change from relative to absolute path is
    // tested.
    EXPECT_EQ(ShortenPath(relative, 1000), file.fileName());
}
