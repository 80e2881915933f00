/*
 * Reads stored composition files and checks the outcome. One test walks the whole folder and
 * accepts either a refusal or a document within bounds; the other expects the same content from
 * three stream forms.
 */
#include "library/map/tests/composition/CompositionTesting.h"

#include "platform/testing/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <cmath>

namespace {

using CompositionCorpusTest = CompositionStreamTest;

const QString corpusDir = QStringLiteral(FIXTURES_DIR "/corpus/composition/");

// Every stored composition, sound or damaged, is read or refused with the stream's own error;
// what is read is always a usable document.
TEST_F(CompositionCorpusTest, EveryInputIsReadOrRefused)
{
    const QStringList files = QDir(corpusDir).entryList(QDir::Files);
    // A missing folder also gives an empty list, and the loop would then pass without testing
    // anything.
    ASSERT_FALSE(files.isEmpty());
    for (const QString &file : files) {
        QFile input(corpusDir + file);
        ASSERT_TRUE(input.open(QIODevice::ReadOnly)) << file.toStdString();
        // A new document for each file, so a read that breaks off leaves nothing behind for the
        // next.
        TComposition composition;
        try {
            Read(composition, input.readAll());
        } catch (const EPropertyStream &) {
            // Only this exception type counts as a refusal; another one leaves the loop and fails
            // the test.
            continue;
        }
        EXPECT_LT(static_cast<int>(composition.SystemAxes), SystemAxesCount) << file.toStdString();
        EXPECT_TRUE(std::isfinite(composition.SystemAxesRotation())) << file.toStdString();
        EXPECT_LE(composition.Bookmarks().size(), 1u) << file.toStdString();
        EXPECT_LE(composition.StandardScales.size(), 65536u) << file.toStdString();
    }
}

TEST_F(CompositionCorpusTest, SoundFilesOfEveryFormReadTheSameDocument)
{
    for (const char *form : {"valid-old", "valid-binary", "valid-xml"}) {
        QFile input(corpusDir + form);
        ASSERT_TRUE(input.open(QIODevice::ReadOnly));
        TComposition composition;
        Read(composition, input.readAll());
        EXPECT_EQ(composition.Caption(), "Схема") << form;
        EXPECT_EQ(composition.StandardScales.size(), 2u) << form;
        EXPECT_EQ(composition.SystemAxes, saXleft_Yup) << form;
        // 0.5 has an exact binary form, so plain equality holds.
        EXPECT_EQ(composition.SystemAxesRotation(), 0.5) << form;
    }
}

} // namespace
