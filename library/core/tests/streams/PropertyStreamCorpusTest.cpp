#include "library/core/fuzz/PropertyStreamWalk.h"
#include "library/core/streams/PropertyStreamFactories.h"
#include "platform/com/streams/MemoryStream.h"
#include "platform/testing/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <gmock/gmock.h>

namespace {

const QString corpusDir = QStringLiteral(FIXTURES_DIR "/corpus/property-stream-old");

// Opens the bytes through the factory and reads everything; the outcome is "read", or the
// message of the EPropertyStream raised. Anything else fails the test.
QString Outcome(const QByteArray &bytes)
{
    TMemoryStream memory(bytes);
    try {
        auto stream = CreatePropertyStreamFromStream(memory, QString(), false);
        WalkPropertySection(*stream);
    } catch (const EPropertyStream &error) {
        return error.Message();
    }
    return QStringLiteral("read");
}

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

} // namespace

TEST(PropertyStreamCorpus, CorruptStreamsRaiseTheirMessage)
{
    const QString corrupt = QStringLiteral("Неизвестный формат данных в потоке");
    const QString unknownKind = QStringLiteral("Не реализовано для остальных типов");
    const std::pair<const char *, QString> cases[] = {
        {"valid-empty.bin", "read"},
        {"valid-rich.bin", "read"},
        {"kind-high-bit.bin", "read"},
        {"deep-nesting.bin", "read"},
        {"truncated-header.bin", corrupt},
        {"top-size-beyond-data.bin", corrupt},
        {"root-size-huge.bin", corrupt},
        {"root-count-negative.bin", corrupt},
        {"root-count-beyond-data.bin", corrupt},
        {"root-renamed.bin", corrupt},
        {"kind-12.bin", unknownKind},
        {"kind-99.bin", unknownKind},
        {"short-string-past-end.bin", corrupt},
        {"wide-string-huge.bin", corrupt},
        {"section-beyond-parent.bin", corrupt},
        {"buffer-size-negative.bin", corrupt},
    };
    for (const auto &[file, outcome] : cases)
        EXPECT_EQ(Outcome(FileBytes(corpusDir + "/" + file)), outcome) << file;
}

TEST(PropertyStreamCorpus, EveryCorpusFileIsReadOrRefused)
{
    const QStringList files = QDir(corpusDir).entryList(QDir::Files);
    ASSERT_GE(files.size(), 20);
    for (const QString &file : files)
        Outcome(FileBytes(corpusDir + "/" + file)); // fails the test by any other exception
}

TEST(PropertyStreamCorpus, EveryPrefixOfAStreamIsReadOrRefused)
{
    const QByteArray rich = FileBytes(corpusDir + "/valid-rich.bin");
    int refused = 0;
    for (qsizetype length = 1; length < rich.size(); ++length)
        if (Outcome(rich.left(length)) != QStringLiteral("read"))
            ++refused;
    EXPECT_EQ(refused, rich.size() - 1) << "a cut stream is never taken for whole";
}
