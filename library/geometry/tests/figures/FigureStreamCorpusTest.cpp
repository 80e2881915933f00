/*
 * Feeds stored byte streams to figures and checks that a damaged stream raises the expected
 * exception and leaves the figure as it was. The first byte of an input picks the figure kind and
 * the rest is the stream. The file name tells the expected result: the text before its first dash
 * groups inputs by kind, and its ending tells a version error from a read error.
 */
#include "library/geometry/figures/fuzz/FigureStreamKinds.h"
#include "library/geometry/tests/figures/FigureTesting.h"

#include "library/core/streams/StreamHelpers.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <map>

namespace {

enum class Outcome { Loaded, ReadError, VersionError, OtherError };

struct CorpusRun
{
    Outcome outcome;
    bool unchanged;
    bool silent; // no report to the owner and no undo block
};

CorpusRun LoadCorpusInput(const QByteArray &Bytes)
{
    RecordingFigureOwner owner;
    const auto &kinds = FigureStreamKinds();
    // The modulo lets any first byte pick a kind, but Bytes must not be empty. Reordering the
    // kinds would make stored inputs load into other figures.
    std::unique_ptr<TFigure> figure(kinds[std::uint8_t(Bytes[0]) % kinds.size()]->Create(&owner));
    const QByteArray before = StreamBytes(*figure);
    TMemoryStream stream(Bytes.mid(1));
    Outcome outcome = Outcome::Loaded;
    try {
        figure->LoadFromStream(stream);
    } catch (const EStreamError &) {
        outcome = Outcome::ReadError;
    } catch (const EVersionMismatch &) {
        outcome = Outcome::VersionError;
    } catch (...) {
        outcome = Outcome::OtherError;
    }
    return {outcome, StreamBytes(*figure) == before,
            owner.reports.empty() && owner.manager.UndoBlocks.empty()};
}

} // namespace

TEST(FigureStreamCorpus, CorruptStreamsRaiseAndLeaveTheFigureAlone)
{
    const QDir dir(QStringLiteral(FIXTURES_DIR "/corpus/figure-streams"));
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    ASSERT_GT(names.size(), 500);
    // The longest prefix of each kind is its whole, valid stream.
    std::map<QString, QString> whole;
    // Names come sorted and a later name overwrites an earlier one, so the last prefix of a kind
    // stays. That is the longest one only while the lengths sort as text, as 009 before 010 does.
    for (const QString &name : names)
        if (name.contains("-prefix-"))
            whole[name.section('-', 0, 0)] = name;
    for (const QString &name : names) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        if (bytes.isEmpty())
            continue;
        const CorpusRun run = LoadCorpusInput(bytes);
        if (whole[name.section('-', 0, 0)] == name) {
            EXPECT_EQ(run.outcome, Outcome::Loaded) << name.toStdString();
            continue;
        }
        // Besides the whole streams, an input must fail, shorter prefixes included.
        const Outcome expected =
            name.endsWith("version-2") ? Outcome::VersionError : Outcome::ReadError;
        EXPECT_EQ(run.outcome, expected) << name.toStdString();
        EXPECT_TRUE(run.unchanged) << name.toStdString();
        EXPECT_TRUE(run.silent) << name.toStdString();
    }
}
