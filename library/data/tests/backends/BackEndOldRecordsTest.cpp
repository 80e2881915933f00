/*
 * Builds old-format records of linked databases in memory and feeds them to ReadOldFormat of the
 * BDE, ADO and RDS classes. BackEndRecord lays down the layers in reading order, and a callback
 * supplies the fields of the class under test. The values follow one another without names, so a
 * reader can find a field by its position alone. One test checks the values that come back, the
 * other that a higher version or a shortened record throws.
 */
#include "library/core/streams/StreamHelpers.h"
#include "library/data/backends/BackEndStartup.h"
#include "library/data/backends/ado/LinkedADODatabase.h"
#include "library/data/backends/bde/LinkedBDEDatabase.h"
#include "library/data/backends/rds/LinkedRDSDatabase.h"
#include "library/data/documents/DatabaseInterface.h"
#include "library/data/tests/TestBackEnd.h"
#include "library/data/tests/documents/OldFormatWriter.h"
#include "platform/com/streams/MemoryStream.h"

#include <gtest/gtest.h>

namespace {

using namespace OldFormatWriter;

// The folder record is nested inside the database record, so a back-end class has to get through
// both before it reaches its own fields.
QByteArray BaseRecord(const QString &name)
{
    return DatabaseRecord(FolderRecord(QStringLiteral("Папка"), 1, {}), name, false, false, 5);
}

// The back-end's version, the base record, then the back-end's own fields.
QByteArray BackEndRecord(std::int32_t version, const QString &name, const std::function<void(TMemoryStream &)> &fields)
{
    TMemoryStream out;
    WriteVersion(out, version);
    const QByteArray base = BaseRecord(name);
    // The base bytes go in as they are, with no length in front, so the callback's first field
    // starts right behind them.
    out.WriteBuffer(base.constData(), base.size());
    fields(out);
    return out.Bytes();
}

class BackEndOldRecordsTest : public ::testing::Test
{
protected:
    void SetUp() override { EnsureTestLayer(); }
    TDatabaseInterface document;
};

TEST_F(BackEndOldRecordsTest, RecordsOfTheThreeKindsRead)
{
    TMemoryStream bde(BackEndRecord(1, QStringLiteral("Мосты"), [](TMemoryStream &out) {
        WriteAnsiString(out, QStringLiteral("ROADS"));
        WriteAnsiString(out, QStringLiteral("/data"));
        WriteAnsiString(out, QStringLiteral("SQLITE"));
        // The parameters are a count followed by that many strings. The 2 must match the two
        // strings written after it, which come back as the two entries of GetParams.
        WriteInteger(out, 2);
        WriteAnsiString(out, QStringLiteral("USER NAME=u"));
        WriteAnsiString(out, QStringLiteral("PATH=/data"));
    }));
    auto *bdeDatabase = new TLinkedBDEDatabase(document);
    bdeDatabase->ReadOldFormat(bde);
    EXPECT_EQ(bdeDatabase->Name(), QStringLiteral("Мосты"));
    EXPECT_EQ(bdeDatabase->GetAliasName(), QStringLiteral("ROADS"));
    EXPECT_EQ(bdeDatabase->GetDriverName(), QStringLiteral("SQLITE"));
    EXPECT_EQ(bdeDatabase->GetDirectory(), QStringLiteral("/data"));
    EXPECT_EQ(bdeDatabase->GetParams(), (QStringList{"USER NAME=u", "PATH=/data"}));

    TMemoryStream ado(BackEndRecord(1, QStringLiteral("Дороги"), [](TMemoryStream &out) {
        WriteAnsiString(out, QStringLiteral("Provider=Nobody"));
    }));
    auto *adoDatabase = new TLinkedADODatabase(document);
    adoDatabase->ReadOldFormat(ado);
    EXPECT_EQ(adoDatabase->GetConnectionString(), QStringLiteral("Provider=Nobody"));
    // Reading the record succeeds even though the connection it names cannot be made. The failure
    // shows in the state, not as an exception from ReadOldFormat.
    EXPECT_EQ(adoDatabase->GetState(), ldsError);

    TMemoryStream rds(BackEndRecord(1, QStringLiteral("Удалённая"), [](TMemoryStream &out) {
        WriteAnsiString(out, QStringLiteral("host"));
        WriteAnsiString(out, QStringLiteral("server"));
        WriteInteger(out, 15);
    }));
    auto *rdsDatabase = new TLinkedRDSDatabase(document);
    rdsDatabase->ReadOldFormat(rds);
    EXPECT_EQ(rdsDatabase->GetComputerName(), QStringLiteral("host"));
    EXPECT_EQ(rdsDatabase->GetServerName(), QStringLiteral("server"));
    EXPECT_EQ(rdsDatabase->GetInternetTimeout(), 15);
}

TEST_F(BackEndOldRecordsTest, NewerAndTruncatedRecordsAreRefused)
{
    const QByteArray whole = BackEndRecord(1, QStringLiteral("Дороги"), [](TMemoryStream &out) {
        WriteAnsiString(out, QStringLiteral("host"));
        WriteAnsiString(out, QStringLiteral("server"));
        WriteInteger(out, 15);
    });
    // No RDS fields follow the base record here. Expecting EVersionMismatch in particular shows
    // that the version is what stops the read, not the missing fields.
    TMemoryStream newer(BackEndRecord(2, QStringLiteral("Дороги"), [](TMemoryStream &) {}));
    EXPECT_THROW(TLinkedRDSDatabase(document).ReadOldFormat(newer), EVersionMismatch);
    // The sizes run 0, 3, 6 and so on, staying below the full size, so even the longest cut lacks
    // between one and three bytes. A fresh database for each size keeps a half-finished read from
    // affecting the next one.
    for (int size = 0; size < whole.size(); size += 3) {
        TMemoryStream cut(whole.left(size));
        TLinkedRDSDatabase database(document);
        EXPECT_ANY_THROW(database.ReadOldFormat(cut)) << size;
    }
}

} // namespace
