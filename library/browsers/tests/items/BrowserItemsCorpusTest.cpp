/*
 * Runs every stored list file of a fixture directory through the list reader and reduces each run
 * to an outcome word and the number of items left in the list. Files with an entry in the expected
 * table must match both values. The remaining files only have to end in a known way and leave
 * items that can still be queried.
 */
#include "library/browsers/items/BrowserItems.h"
#include "library/core/streams/PropertyStream.h"
#include "library/core/streams/StreamHelpers.h"
#include "platform/base/RangeError.h"
#include "platform/com/streams/MemoryStream.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// FIXTURES_DIR must be defined as a string literal by the build, since it is joined to the rest of
// the path at compile time.
const QString corpusDir = QStringLiteral(FIXTURES_DIR "/corpus/browser-items-legacy");

// Reads the bytes as a stored list; the outcome is "read" or the class of the error raised
// by the readers. Any other exception fails the test.
QString Outcome(const QByteArray &bytes, int &items)
{
    TMemoryStream memory(bytes);
    TBrowserItems list;
    QString outcome = QStringLiteral("read");
    // Handlers are tried from top to bottom, so a class derived from another one caught here has
    // to stay above it.
    try {
        list.LoadFromStream(memory, TGUID(), 1);
    } catch (const EVersionMismatch &) {
        outcome = QStringLiteral("version");
    } catch (const EStreamError &) {
        outcome = QStringLiteral("stream");
    } catch (const ERangeError &) {
        outcome = QStringLiteral("range");
    } catch (const EPropertyStream &) {
        outcome = QStringLiteral("property stream");
    }
    // Taken after a failure too, because the list keeps what was added before the error.
    items = list.GetCount();
    // What was read stays usable.
    for (int i = 0; i < list.GetCount(); ++i) {
        const TBrowserItem &item = list.GetItem(i);
        // The results are ignored: these calls only have to cope with whatever values a damaged
        // record left in the item.
        item.GetCaption(lsLogicalPhysical);
        item.GetImageIndex();
        QStringList texts, values;
        item.GetRadioLists(texts, values);
    }
    return outcome;
}

} // namespace

TEST(BrowserItemsCorpus, DamagedRecordsEndInTheReadersErrors)
{
    // The number is the count of items left in the list, also after an error: item-count-huge.bin
    // still yields 2 before the stream runs out.
    const std::map<QString, std::pair<QString, int>> expected = {
        {"valid-v1.bin", {"read", 1}},
        {"valid-v2.bin", {"read", 1}},
        {"valid-v3-two-items.bin", {"read", 2}},
        {"valid-unknown-view.bin", {"read", 1}},
        {"valid-empty.bin", {"read", 0}},
        {"property-valid.bin", {"read", 2}},
        {"item-count-huge.bin", {"stream", 2}},
        {"item-count-negative.bin", {"version", 0}},
        {"multilink-count-huge.bin", {"version", 1}},
        {"calc-count-huge.bin", {"stream", 1}},
        {"item-version-4.bin", {"version", 2}},
        {"link-version-9.bin", {"version", 1}},
        {"list-version-2.bin", {"version", 0}},
        {"calc-version-3.bin", {"version", 0}},
        {"string-length-negative.bin", {"range", 1}},
        {"string-length-huge.bin", {"stream", 1}},
        {"string-length-over-limit.bin", {"stream", 1}},
        {"string-length-past-end.bin", {"stream", 1}},
        {"string-list-count-huge.bin", {"stream", 1}},
        {"empty.bin", {"stream", 0}},
    };
    const QStringList files = QDir(corpusDir).entryList({"*.bin"}, QDir::Files, QDir::Name);
    // A missing directory gives an empty list, and the loop would then pass without checking
    // anything.
    ASSERT_GE(files.size(), 30);
    for (const QString &name : files) {
        QFile file(corpusDir + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        int items = -1;
        const QString outcome = Outcome(file.readAll(), items);
        // The lookup comes after the read, so a file without an entry still fails the test if it
        // raises a foreign exception.
        const auto known = expected.find(name);
        if (known == expected.end())
            continue;
        EXPECT_EQ(outcome, known->second.first) << name.toStdString();
        EXPECT_EQ(items, known->second.second) << name.toStdString();
    }
}
