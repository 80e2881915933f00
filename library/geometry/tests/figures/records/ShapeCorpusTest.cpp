/*
 * Runs stored input files through the two shape readers and checks that none gives the outcome
 * Finding. CorpusFiles lists a folder in name order and ReadAll loads each file. Packed records
 * are also counted, and whole key-value streams are tried again at shorter lengths.
 */
#include "library/geometry/figures/fuzz/ShapeInputs.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray ReadAll(const QString &Path)
{
    QFile file(Path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << Path.toStdString();
    return file.readAll();
}

QStringList CorpusFiles(const char *Name)
{
    const QDir dir(QStringLiteral(FIXTURES_DIR "/corpus/") + QLatin1String(Name));
    QStringList paths;
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
        paths << dir.filePath(name);
    return paths;
}

} // namespace

TEST(ShapeCorpus, PackedRecordsAreReadOrRefusedWithoutChange)
{
    const QStringList files = CorpusFiles("shape-records");
    // A missing or empty folder would give no files and let the loop pass without testing
    // anything.
    ASSERT_GT(files.size(), 1000);
    int read = 0;
    for (const QString &path : files) {
        const QByteArray bytes = ReadAll(path);
        const ShapeInputOutcome outcome = ReadShapeRecordInput(bytes);
        EXPECT_NE(outcome, ShapeInputOutcome::Finding) << path.toStdString();
        // The comparison adds 1 for a record that was read and 0 otherwise.
        read += outcome == ShapeInputOutcome::Read;
    }
    // Only the twelve whole records read: every cut or hostile one is refused.
    EXPECT_EQ(read, 12);
}

TEST(ShapeCorpus, KeyValueStreamsAreReadOrRefusedAtEveryLength)
{
    const QStringList files = CorpusFiles("shape-key-values");
    ASSERT_GT(files.size(), 1000);
    for (const QString &path : files) {
        const QByteArray bytes = ReadAll(path);
        ASSERT_NE(LoadShapeKeyValueInput(bytes), ShapeInputOutcome::Finding) << path.toStdString();
        if (path.endsWith("-whole")) {
            EXPECT_EQ(LoadShapeKeyValueInput(bytes), ShapeInputOutcome::Read) << path.toStdString();
            // Tries each proper prefix from one byte up. A cut stream may be read or refused, but
            // must not be a Finding.
            for (qsizetype size = 1; size < bytes.size(); ++size)
                ASSERT_NE(LoadShapeKeyValueInput(bytes.left(size)), ShapeInputOutcome::Finding)
                    << path.toStdString() << " cut at " << size;
        }
    }
}
