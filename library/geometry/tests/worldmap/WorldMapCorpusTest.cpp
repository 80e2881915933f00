/*
 * Feeds every file of the world map corpus to the reader, which must handle each as expected and
 * read exactly one of them.
 */
#include "library/geometry/worldmap/fuzz/WorldMapInput.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

TEST(WorldMapCorpus, DamagedBlobsAreRefusedWithTheSystemsErrors)
{
    const QDir dir(QStringLiteral(FIXTURES_DIR "/corpus/world-map"));
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    // A folder that lost most of its blobs fails here instead of testing little.
    ASSERT_GT(names.size(), 300);
    int read = 0;
    for (const QString &name : names) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        bool wasRead = false;
        EXPECT_TRUE(ReadWorldMapInput(file.readAll(), &wasRead)) << name.toStdString();
        read += wasRead;
    }
    // Only the whole small map reads.
    EXPECT_EQ(read, 1);
}
