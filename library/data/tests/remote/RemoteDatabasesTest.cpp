/*
 * Tests the four remote database kinds (DCOM, OLEnterprise, socket and web) and their client
 * dataset through registration, saving, loading, connecting, property pages and the old binary
 * records. Documents are written to memory streams, either in the readable XML form to inspect
 * keys or in the default form to load them back. Connecting is expected to fail here, so the tests
 * check how that failure is reported and not any data. The web password gets its own checks
 * because it is stored in protected form, while older plain values must still load.
 */
#include "library/core/streams/PropertyStream.h"
#include "library/core/streams/PropertyStreamFactories.h"
#include "library/core/streams/PropertyStreamXml.h"
#include "library/core/streams/StreamHelpers.h"
#include "library/data/documents/DatabaseInterface.h"
#include "library/data/items/LinkedDatabaseFolder.h"
#include "library/data/registry/LinkedClasses.h"
#include "library/data/remote/LinkedClientDataset.h"
#include "library/data/remote/LinkedDCOMDatabase.h"
#include "library/data/remote/LinkedOLEnterpriseDatabase.h"
#include "library/data/remote/LinkedSocketDatabase.h"
#include "library/data/remote/LinkedWebDatabase.h"
#include "library/data/remote/RemoteConnections.h"
#include "library/data/remote/RemoteRows.h"
#include "library/data/remote/WebPasswordProtection.h"
#include "library/data/tests/documents/OldFormatWriter.h"
#include "library/data/tests/remote/RemoteTestLayer.h"
#include "library/trees/kinds/NumberKinds.h"
#include "library/trees/kinds/TextKinds.h"
#include "library/trees/properties/Properties.h"
#include "platform/com/streams/MemoryStream.h"
#include "platform/data/fields/Field.h"

#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace OldFormatWriter;

// Stops just before the connection name, so one prefix fits the messages of all four kinds. The
// full text is compared once, for the socket kind.
const QString unavailablePrefix = QStringLiteral("Соединение «");

// The old record of a remote kind: its version, the dispatch base's record (version, the
// database record, server name and GUID), then the kind's own fields.
QByteArray RemoteRecord(const QString &name, const std::function<void(TMemoryStream &)> &fields)
{
    TMemoryStream out;
    // The order is fixed by the reader: the kind's own version comes first, then that of the
    // dispatch base. Both happen to be 1, so swapping them would not show up in the tests.
    WriteVersion(out, 1);
    WriteVersion(out, 1);
    const QByteArray base = DatabaseRecord(FolderRecord(QStringLiteral("Папка"), 1, {}), name, false, false, 7);
    out.WriteBuffer(base.constData(), base.size());
    WriteAnsiString(out, QStringLiteral("Road.Server"));
    WriteAnsiString(out, QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
    // The kind's own fields come last, after the server name and GUID, so a callback writes just
    // those, in the order the kind reads them.
    fields(out);
    return out.Bytes();
}

// The document in the readable form, where keys and values can be found as text.
QByteArray ReadableForm(TDatabaseInterface &document)
{
    TMemoryStream bytes;
    // Names the XML stream class explicitly; Reload leaves that argument out and gets the default
    // form.
    auto ps = CreatePropertyStreamFromStream(bytes, DatabaseInterfaceStreamName(), false, &TPropertyStreamXML::Class());
    document.SaveToPropertyStream(*ps);
    // The stream has to be completed before the bytes are taken, or the output could still be
    // unfinished.
    ps->Complete();
    return bytes.Bytes();
}

// Saves the document and builds a second, independent one from the bytes, so values compared
// afterwards have really passed through the stream. The inner block ends the writer's life before
// the same memory is read.
std::unique_ptr<TDatabaseInterface> Reload(TDatabaseInterface &document)
{
    TMemoryStream bytes;
    {
        auto ps = CreatePropertyStreamFromStream(bytes, DatabaseInterfaceStreamName(), false);
        document.SaveToPropertyStream(*ps);
        ps->Complete();
    }
    // Writing leaves the position at the end of the data, so it is moved back to the start for
    // reading.
    bytes.SetPosition(0);
    return TDatabaseInterface::CreateFromStream(bytes);
}

// Whether the keys come in this order in the saved text.
bool KeysInOrder(const QByteArray &bytes, const QStringList &keys)
{
    // Each search starts from the previous hit, so a key that occurs only earlier in the text is
    // not found and the result is false. In "Host..Port", the list Host, Port is found at 0 and 6,
    // while Port, Host stops after 6. An empty list counts as in order.
    qsizetype at = 0;
    for (const QString &key : keys) {
        at = bytes.indexOf(key.toUtf8(), at);
        if (at < 0)
            return false;
    }
    return true;
}

class RemoteDatabasesTest : public ::testing::Test
{
protected:
    // Qt's test mode moves the standard paths to separate test locations, which keeps files
    // written through them out of the user's own data. It is set once, before the first test of
    // the suite runs.
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }
    void SetUp() override { EnsureRemoteTestLayer(); }

    // Finds a row by its remote row number and returns it as the base type. Callers cast it with
    // dynamic_cast, so a missing row and one of another type both end as null.
    static TProperty *Row(const TProperties &page, TRemoteRow row)
    {
        return page.FindProperty([row](TProperty *p, void *) { return IsRemoteRow(*p, row); }, nullptr, true);
    }

    TDatabaseInterface document;
};

TEST_F(RemoteDatabasesTest, KindsRegisterAfterRdsWithTheClientDataset)
{
    for (const QString &name : {QStringLiteral("TLinkedDCOMDatabase"), QStringLiteral("TLinkedSocketDatabase"),
                                QStringLiteral("TLinkedWebDatabase"), QStringLiteral("TLinkedOLEnterpriseDatabase")}) {
        const TLinkedDatabaseClass *databaseClass = FindLinkedDatabaseClass(name);
        ASSERT_NE(databaseClass, nullptr) << name.toStdString();
        QList<const TLinkedItemClass *> items;
        GetLinkedItemClasses(items, *databaseClass);
        EXPECT_TRUE(items.contains(&TLinkedClientDataset::Class())) << name.toStdString();
    }
    // Neither of these two names is registered, so no database can be created from them by name.
    EXPECT_EQ(FindLinkedDatabaseClass(QStringLiteral("TLinkedRemoteDatabase")), nullptr);
    EXPECT_EQ(FindLinkedDatabaseClass(QStringLiteral("TLinkedDispatchDatabase")), nullptr);
}

TEST_F(RemoteDatabasesTest, KindsSaveAndReloadInTheirKeyOrder)
{
    // The order of creation fixes the indexes used after loading: DCOM is 0, OLEnterprise 1,
    // socket 2 and web 3.
    auto *dcom = new TLinkedDCOMDatabase(document);
    dcom->SetServerName(QStringLiteral("Road.Server"));
    dcom->SetServerGuid(QStringLiteral("{1}"));
    dcom->SetComputerName(QStringLiteral("host-a"));
    auto *ole = new TLinkedOLEnterpriseDatabase(document);
    ole->SetComputerName(QStringLiteral("host-b"));
    ole->SetBrokerName(QStringLiteral("broker"));
    auto *socket = new TLinkedSocketDatabase(document);
    socket->SetHost(QStringLiteral("host-c"));
    socket->SetAddress(QStringLiteral("10.0.0.1"));
    socket->SetInterceptGuid(QStringLiteral("{2}"));
    socket->SetPort(211);
    auto *web = new TLinkedWebDatabase(document);
    web->SetAgent(QStringLiteral("agent"));
    web->SetProxy(QStringLiteral("proxy"));
    web->SetProxyByPass(QStringLiteral("local"));
    web->SetURL(QStringLiteral("http://server/httpsrvr.dll"));
    web->SetUserName(QStringLiteral("user"));
    web->SetPassword(QStringLiteral("пароль-123"));
    auto *client = static_cast<TLinkedClientDataset *>(web->Items().AddItem(TLinkedClientDataset::Class()));
    client->ProviderName = QStringLiteral("Roads");
    client->CommandText = QStringLiteral("select *");

    const QByteArray bytes = ReadableForm(document);
    EXPECT_TRUE(KeysInOrder(bytes, {"ServerName", "ServerGuid", "ComputerName"}));
    // One run across three databases: BrokerName ends the OLEnterprise keys, Host to Port are the
    // socket's, and the rest belong to the web database. ProviderName and CommandText come before
    // Agent because the web database's items are written ahead of its own keys.
    EXPECT_TRUE(KeysInOrder(bytes, {"BrokerName", "Host", "Address", "InterceptGuid", "Port", "ProviderName",
                                    "CommandText", "Agent", "Proxy", "ProxyByPass", "URL", "UserName", "Password"}));
    // The password must not be readable in the saved text, yet the loaded copy below has to return
    // it unchanged.
    EXPECT_FALSE(bytes.contains(QStringLiteral("пароль-123").toUtf8()));

    auto loaded = Reload(document);
    ASSERT_EQ(loaded->GetDatabaseCount(), 4);
    // A cast to a reference throws if the type differs, so a database loaded as the wrong kind
    // fails the test here.
    auto &dcom2 = dynamic_cast<TLinkedDCOMDatabase &>(*loaded->GetDatabase(0));
    EXPECT_EQ(dcom2.GetServerName(), QStringLiteral("Road.Server"));
    EXPECT_EQ(dcom2.GetServerGuid(), QStringLiteral("{1}"));
    EXPECT_EQ(dcom2.GetComputerName(), QStringLiteral("host-a"));
    auto &ole2 = dynamic_cast<TLinkedOLEnterpriseDatabase &>(*loaded->GetDatabase(1));
    EXPECT_EQ(ole2.GetBrokerName(), QStringLiteral("broker"));
    auto &socket2 = dynamic_cast<TLinkedSocketDatabase &>(*loaded->GetDatabase(2));
    EXPECT_EQ(QStringList({socket2.GetHost(), socket2.GetAddress(), socket2.GetInterceptGuid()}),
              QStringList({"host-c", "10.0.0.1", "{2}"}));
    EXPECT_EQ(socket2.GetPort(), 211);
    auto &web2 = dynamic_cast<TLinkedWebDatabase &>(*loaded->GetDatabase(3));
    EXPECT_EQ(QStringList({web2.GetAgent(), web2.GetProxy(), web2.GetProxyByPass(), web2.GetURL(), web2.GetUserName(),
                           web2.GetPassword()}),
              QStringList({"agent", "proxy", "local", "http://server/httpsrvr.dll", "user", "пароль-123"}));
    ASSERT_EQ(web2.Items().GetCount(), 1);
    auto &client2 = dynamic_cast<TLinkedClientDataset &>(*web2.Items().GetItem(0));
    EXPECT_EQ(client2.ProviderName, QStringLiteral("Roads"));
    EXPECT_EQ(client2.CommandText, QStringLiteral("select *"));
    // Loading tried to connect each of them, and each failed with the platform's message.
    for (int i = 0; i < loaded->GetDatabaseCount(); ++i) {
        EXPECT_EQ(loaded->GetDatabase(i)->GetState(), ldsError);
        EXPECT_TRUE(loaded->GetDatabase(i)->LastError().startsWith(unavailablePrefix));
    }
}

TEST_F(RemoteDatabasesTest, WebPasswordIsKeptEncryptedAndPlainOnesAreStillTaken)
{
    const QString sealed = ProtectWebPassword(QStringLiteral("s3cret"));
    EXPECT_FALSE(sealed.contains(QStringLiteral("s3cret")));
    EXPECT_NE(sealed, ProtectWebPassword(QStringLiteral("s3cret"))); // a fresh nonce each time
    EXPECT_EQ(UnprotectWebPassword(sealed), QStringLiteral("s3cret"));
    // In Qt's permission flags the mask 0x0077 selects the bits for the group and for others. The
    // result must be empty, so the key file grants rights to its owner alone.
    EXPECT_EQ(QFile::permissions(WebPasswordKeyFile()) & 0x0077, QFileDevice::Permissions());
    // Plain old passwords, a tampered value and a marked text that is no base64 stay as stored.
    // A character in the middle: near the end, base64 padding may leave a character's low
    // bits unused, so changing it would change nothing.
    QString tampered = sealed;
    // The marker has 10 characters, so this is index 18, the ninth character after the marker.
    const qsizetype middle = QStringLiteral("secretbox:").size() + 8;
    // Writes B over an A and A over anything else, so the character is certain to change.
    tampered[middle] = tampered[middle] == QLatin1Char('A') ? 'B' : 'A';
    // None of these can be unsealed, and the function answers by returning its input and not by
    // throwing. That is what lets a password stored before sealing existed pass through, and the
    // empty string stays empty.
    for (const QString &stored : {QStringLiteral("plain"), QString(), tampered, QStringLiteral("secretbox:!!!"),
                                  QStringLiteral("secretbox:")})
        EXPECT_EQ(UnprotectWebPassword(stored), stored) << stored.toStdString();

    auto *web = new TLinkedWebDatabase(document);
    web->SetPassword(QStringLiteral("new"));
    EXPECT_TRUE(ReadableForm(document).contains("secretbox:"));
    // Imitates an older save by writing the password key by hand without the marker. The other
    // keys are absent, and loading has to cope with that as well.
    TMemoryStream plain;
    {
        auto ps = CreatePropertyStreamFromStream(plain, QStringLiteral("Web"), false);
        ps->WriteString(QStringLiteral("Password"), QStringLiteral("old-plain"), QString());
        ps->Complete();
    }
    plain.SetPosition(0);
    auto ps = CreatePropertyStreamFromStream(plain, QStringLiteral("Web"), false);
    web->LoadFromPropertyStream(*ps);
    EXPECT_EQ(web->GetPassword(), QStringLiteral("old-plain"));
}

TEST_F(RemoteDatabasesTest, ConnectingFailsAtOnceWithThePlatformMessage)
{
    auto *socket = new TLinkedSocketDatabase(document);
    // Connecting does not throw: the failure is kept as the state and the last error. Asking for
    // the server object does throw, so the caller has to be ready for both forms.
    socket->SetConnected(true);
    EXPECT_EQ(socket->GetState(), ldsError);
    EXPECT_EQ(socket->LastError(), QStringLiteral("Соединение «Socket» недоступно на этой платформе"));
    EXPECT_THROW(socket->GetAppServer(), EDatabaseError);
    QStringList servers{QStringLiteral("stale")};
    // The two list calls treat the caller's list differently on failure. This one returns normally
    // and empties it, while FillProviderNames below throws and leaves the entries as they were.
    socket->FillServerNames(servers);
    EXPECT_TRUE(servers.isEmpty());

    auto *client = static_cast<TLinkedClientDataset *>(socket->Items().AddItem(TLinkedClientDataset::Class()));
    QStringList providers{QStringLiteral("kept")};
    EXPECT_THROW(client->FillProviderNames(providers), EDatabaseError);
    EXPECT_EQ(providers, QStringList{QStringLiteral("kept")});
    // Creation reports the failed connection by returning null and setting the state, so callers
    // must test the pointer before using it.
    EXPECT_EQ(client->CreateDataset(nullptr, false), nullptr);
    EXPECT_EQ(client->State(), ldtDatabaseError);
}

TEST_F(RemoteDatabasesTest, PagesShowTheGroupsAndApplyTheirRows)
{
    auto *socket = new TLinkedSocketDatabase(document);
    TProperties page;
    socket->FillProperties(page);
    auto *port = dynamic_cast<TPropertyInteger *>(Row(page, rrSocketPort));
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->MaxValue, 65535);
    // One above the maximum of 65535: after this edit the port reads 0. The next value, 8080, lies
    // within the range and is stored as given.
    port->SetValue(65536);
    socket->PropertyChanged(*port);
    EXPECT_EQ(socket->GetPort(), 0);
    port->SetValue(8080);
    socket->PropertyChanged(*port);
    EXPECT_EQ(socket->GetPort(), 8080);

    auto *web = new TLinkedWebDatabase(document);
    web->SetPassword(QStringLiteral("abcd"));
    TProperties webPage;
    web->FillProperties(webPage);
    auto *password = dynamic_cast<TPropertyText *>(Row(webPage, rrWebPassword));
    ASSERT_NE(password, nullptr);
    // The row shows one asterisk for each character, so abcd becomes four of them and the text
    // itself stays off the page.
    EXPECT_EQ(password->Value(), QStringLiteral("****"));

    auto *client = static_cast<TLinkedClientDataset *>(web->Items().AddItem(TLinkedClientDataset::Class()));
    TProperties clientPage;
    client->FillProperties(clientPage);
    EXPECT_NE(Row(clientPage, rrClientGroup), nullptr);
    auto *command = dynamic_cast<TPropertyText *>(Row(clientPage, rrClientCommandText));
    ASSERT_NE(command, nullptr);
    command->SetValue(QStringLiteral("select 1"));
    client->PropertyChanged(*command);
    EXPECT_EQ(client->CommandText, QStringLiteral("select 1"));
}

TEST_F(RemoteDatabasesTest, OldRecordsOfTheFourKindsRead)
{
    // The record holds a name of its own, and the name check below shows that it reaches the
    // database along with the server and computer names.
    TMemoryStream dcomRecord(RemoteRecord(QStringLiteral("DCOM"), [](TMemoryStream &out) {
        WriteAnsiString(out, QStringLiteral("host-a"));
    }));
    auto *dcom = new TLinkedDCOMDatabase(document);
    dcom->ReadOldFormat(dcomRecord);
    EXPECT_EQ(dcom->Name(), QStringLiteral("DCOM"));
    EXPECT_EQ(dcom->GetServerName(), QStringLiteral("Road.Server"));
    EXPECT_EQ(dcom->GetComputerName(), QStringLiteral("host-a"));

    TMemoryStream oleRecord(RemoteRecord(QStringLiteral("OLE"), [](TMemoryStream &out) {
        WriteAnsiString(out, QStringLiteral("host-b"));
        WriteAnsiString(out, QStringLiteral("broker"));
    }));
    auto *ole = new TLinkedOLEnterpriseDatabase(document);
    ole->ReadOldFormat(oleRecord);
    EXPECT_EQ(ole->GetBrokerName(), QStringLiteral("broker"));

    // The three strings are followed by the port as an integer, so the order and the type of each
    // write both matter to the reader.
    TMemoryStream socketRecord(RemoteRecord(QStringLiteral("Socket"), [](TMemoryStream &out) {
        WriteAnsiString(out, QStringLiteral("host-c"));
        WriteAnsiString(out, QStringLiteral("10.0.0.1"));
        WriteAnsiString(out, QStringLiteral("{2}"));
        WriteInteger(out, 211);
    }));
    auto *socket = new TLinkedSocketDatabase(document);
    socket->ReadOldFormat(socketRecord);
    EXPECT_EQ(socket->GetInterceptGuid(), QStringLiteral("{2}"));
    EXPECT_EQ(socket->GetPort(), 211);

    // Six strings in the order agent, proxy, bypass list, URL, user and password. The password
    // carries no marker, so it is read back exactly as written.
    TMemoryStream webRecord(RemoteRecord(QStringLiteral("Web"), [](TMemoryStream &out) {
        for (const char *text : {"agent", "proxy", "local", "http://server", "user", "plain"})
            WriteAnsiString(out, QString::fromLatin1(text));
    }));
    auto *web = new TLinkedWebDatabase(document);
    web->ReadOldFormat(webRecord);
    EXPECT_EQ(web->GetURL(), QStringLiteral("http://server"));
    EXPECT_EQ(web->GetPassword(), QStringLiteral("plain"));
}

// Every corrupt record of the corpus is refused with one of the system's errors or read.
TEST_F(RemoteDatabasesTest, CorpusOfCorruptOldRecordsNeverCrashes)
{
    QDirIterator files(QStringLiteral(FIXTURES_DIR "/corpus/remote-old"), QDir::Files);
    int replayed = 0;
    while (files.hasNext()) {
        const QString name = files.next();
        SCOPED_TRACE(name.toStdString());
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Each file is given to all four kinds, whichever it resembles, so one file yields four
        // different readings.
        for (const TLinkedDatabaseClass *databaseClass :
             {&TLinkedDCOMDatabase::Class(), &TLinkedOLEnterpriseDatabase::Class(), &TLinkedSocketDatabase::Class(),
              &TLinkedWebDatabase::Class()}) {
            // A new document and a new stream for each attempt, so that a half-read database or a
            // moved position cannot influence the next kind.
            TDatabaseInterface scratch;
            TMemoryStream stream(bytes);
            // Errors derived from Exception are an accepted outcome and are dropped. Anything else
            // leaves the block and is reported by the test framework as a failure.
            try {
                databaseClass->Create(scratch)->ReadOldFormat(stream);
            } catch (const Exception &) {
            }
        }
        ++replayed;
    }
    // Without this check an empty or misplaced corpus folder would let the test pass with nothing
    // read.
    EXPECT_GT(replayed, 0);
}

} // namespace
