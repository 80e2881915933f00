/*
 * Covers ADO and RDS databases that cannot connect, and the property rows of an ADO connection
 * string. A failed connection has to end in the error state with a message, while the settings
 * stay readable, can be saved and can be loaded again. The property tests fill a page, find rows
 * by their pair of ids, and hand a changed row back to PropertyChanged. Passwords are masked in
 * the rows and kept out of error messages, but GetConnectionString returns the full text.
 */
#include "library/data/backends/BackEndRows.h"
#include "library/data/backends/BackEndStartup.h"
#include "library/data/backends/ado/LinkedADODatabase.h"
#include "library/data/backends/rds/LinkedRDSDatabase.h"
#include "library/data/documents/DatabaseInterface.h"
#include "library/data/tests/TestBackEnd.h"
#include "library/trees/kinds/TextKinds.h"
#include "library/trees/properties/Properties.h"
#include "platform/data/ado/RDSConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class LinkedADODatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureTestLayer();
        // The static initializer runs once, so the back-ends are not registered again for each
        // test.
        static const bool registered = [] {
            RegisterDataBackEnds();
            return true;
        }();
        (void)registered;
    }

    // For the parts of a connection string, second is the part's index counted from zero. Other
    // rows use the default 0. The result is null when the page has no such row.
    static TProperty *Row(const TProperties &page, int index, int second = 0)
    {
        return page.FindProperty(
            [index, second](TProperty *p, void *) { return p->Ids[0] == DataPropertyId(index) && p->Ids[1] == second; },
            nullptr, true);
    }

    // A loopback port that nothing listens on.
    static int ClosedPort()
    {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The port is still zero from the initializer, which asks the system to pick a free one.
        // getsockname then tells which one it was.
        bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
        getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length);
        close(fd);
        // The socket was bound but never set to listen, and it is closed by now, so a connection
        // to this port is refused at once instead of waiting for a timeout. The number is in
        // network byte order until ntohs turns it.
        return ntohs(address.sin_port);
    }

    TDatabaseInterface document;
};

TEST_F(LinkedADODatabaseTest, UnreachableBackEndsGiveTheErrorStateWithAClearMessage)
{
    const QString unknown = QStringLiteral("Provider=Nobody;Password=s3cret;Data Source=x");
    const QString postgres = QStringLiteral("Provider=PostgreSQL OLE DB Provider;Data Source=127.0.0.1:%1;"
                                            "Location=roads;User ID=u;Password=s3cret")
                                 .arg(ClosedPort());
    // Two ways to fail: a provider that is not known, and a known one whose server does not
    // answer.
    for (const QString &text : {unknown, postgres}) {
        auto *ado = new TLinkedADODatabase(document);
        ado->SetConnectionString(text);
        EXPECT_EQ(ado->GetState(), ldsError) << text.toStdString();
        EXPECT_FALSE(ado->LastError().isEmpty());
        // The message may describe the connection but must not repeat its password, while the
        // getter below still returns the text unchanged.
        EXPECT_FALSE(ado->LastError().contains(QStringLiteral("s3cret"))) << ado->LastError().toStdString();
        EXPECT_EQ(ado->GetConnectionString(), text);
    }
    auto *rds = new TLinkedRDSDatabase(document);
    rds->SetServerName(QStringLiteral("server"));
    EXPECT_EQ(rds->GetState(), ldsError);
    EXPECT_EQ(rds->LastError(), QStringLiteral("Соединения RDS в этой системе не поддерживаются"));
    // Constructing a database with the document adds it there, in order of creation. The second
    // ADO database gets a number because the plain name is taken. The RDS one has a different base
    // name and needs none.
    EXPECT_EQ(document.GetDatabase(0)->Name(), QStringLiteral("ADO"));
    EXPECT_EQ(document.GetDatabase(1)->Name(), QStringLiteral("ADO 1"));
    EXPECT_EQ(rds->Name(), QStringLiteral("RDS"));
}

TEST_F(LinkedADODatabaseTest, ADocumentHoldingThemStillLoads)
{
    auto *ado = new TLinkedADODatabase(document);
    ado->SetConnectionString(QStringLiteral("Provider=Nobody;Data Source=x"));
    auto *rds = new TLinkedRDSDatabase(document);
    rds->SetComputerName(QStringLiteral("host"));
    rds->SetInternetTimeout(30);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("b.gdi"));
    document.SaveAs(path);

    // Loading must not fail because the databases are unreachable. Both come back with their
    // class, order and settings, and again report the error state.
    auto reloaded = TDatabaseInterface::CreateFromFile(path);
    ASSERT_EQ(reloaded->GetDatabaseCount(), 2);
    auto *adoBack = dynamic_cast<TLinkedADODatabase *>(reloaded->GetDatabase(0));
    auto *rdsBack = dynamic_cast<TLinkedRDSDatabase *>(reloaded->GetDatabase(1));
    ASSERT_NE(adoBack, nullptr);
    ASSERT_NE(rdsBack, nullptr);
    EXPECT_EQ(adoBack->GetConnectionString(), QStringLiteral("Provider=Nobody;Data Source=x"));
    EXPECT_EQ(adoBack->GetState(), ldsError);
    EXPECT_EQ(rdsBack->GetComputerName(), QStringLiteral("host"));
    EXPECT_EQ(rdsBack->GetInternetTimeout(), 30);
    EXPECT_EQ(rdsBack->GetState(), ldsError);
}

TEST_F(LinkedADODatabaseTest, PartRowsShowMaskedPasswordsAndEditOnePart)
{
    auto *ado = new TLinkedADODatabase(document);
    // The parts are Provider at 0, Password at 1 and Data Source at 2, which are the second ids
    // used below.
    ado->SetConnectionString(QStringLiteral("Provider=P;Password=s3cret;Data Source=D"));
    TProperties page;
    ado->FillProperties(page);
    TProperty *whole = Row(page, dpiAdoConnectionString);
    ASSERT_NE(whole, nullptr);
    EXPECT_TRUE(whole->IsReadOnly());
    EXPECT_EQ(whole->GetText(), QStringLiteral("Provider=P;Password=********;Data Source=D"));
    EXPECT_EQ(Row(page, dpiAdoPart, 1)->GetText(), QStringLiteral("********"));

    // The password row comes back masked: the stored one stays.
    ado->PropertyChanged(*Row(page, dpiAdoPart, 1));
    EXPECT_EQ(ado->GetConnectionString(), QStringLiteral("Provider=P;Password=s3cret;Data Source=D"));
    auto *source = static_cast<TPropertyText *>(Row(page, dpiAdoPart, 2));
    // Replaces part 2 alone. The password in front of it must keep its stored text, although the
    // page shows it masked.
    source->SetValue(QStringLiteral("E"));
    ado->PropertyChanged(*source);
    EXPECT_EQ(ado->GetConnectionString(), QStringLiteral("Provider=P;Password=s3cret;Data Source=E"));

    // Blank text has no parts, so the group row that would hold them is left out.
    ado->SetConnectionString(QStringLiteral("  "));
    TProperties blank;
    ado->FillProperties(blank);
    EXPECT_EQ(Row(blank, dpiAdoPartsGroup), nullptr);
}

} // namespace
