/*
 * Exercises a BDE database definition: its login, its error states, its parameter lines and the
 * property page that shows them. The connecting tests use the SQLITE driver with a file in a
 * temporary directory, and a login is answered either by a holder attached to the document or by a
 * scripted dialog. The parameter tests need no connection: they set the text, fill a page and
 * compare its rows, or change a row and hand it back through PropertyChanged.
 */
#include "library/core/streams/PropertyStream.h"
#include "library/core/streams/PropertyStreamFactories.h"
#include "library/data/backends/BackEndRows.h"
#include "library/data/backends/BackEndStartup.h"
#include "library/data/backends/bde/LinkedBDEDatabase.h"
#include "library/data/dialogs/DialogRunner.h"
#include "library/data/documents/DatabaseInterface.h"
#include "library/data/registry/DatabaseInterfaceHolder.h"
#include "library/data/tests/TestBackEnd.h"
#include "library/trees/kinds/TextKinds.h"
#include "library/trees/properties/Properties.h"

#include <QDialog>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Stands in for the host application at login. Setting handled tells the database that the names
// are supplied, so no dialog has to ask for them.
class AnsweringHolder : public TDatabaseInterfaceHolder
{
public:
    void LoginDatabase(const QString &, QString &userName, QString &password, bool &handled) override
    {
        userName = QStringLiteral("inspector");
        password = QStringLiteral("Sekr3tWord");
        handled = true;
    }
};

class LinkedBDEDatabaseTest : public ::testing::Test
{
protected:
    // Registers just the BDE back end, once per process.
    void SetUp() override
    {
        EnsureTestLayer();
        static const bool registered = [] {
            RegisterBDEBackEnd();
            return true;
        }();
        (void)registered;
    }

    // Makes a database that can really connect: the file path lies in the fixture's temporary
    // directory. It is created inside the document and the tests leave its deletion to others.
    TLinkedBDEDatabase *NewSqliteDatabase()
    {
        auto *database = new TLinkedBDEDatabase(document);
        database->SetDriverName(QStringLiteral("SQLITE"));
        database->SetParams({QStringLiteral("DATABASE NAME=") + dir.filePath(QStringLiteral("r.db"))});
        return database;
    }

    // Finds a page row by its two-part id. The first part names the kind of row; the second is the
    // line number among parameter rows and stays 0 for single rows.
    static TProperty *Row(const TProperties &page, int index, int second = 0)
    {
        return page.FindProperty(
            [index, second](TProperty *p, void *) { return p->Ids[0] == DataPropertyId(index) && p->Ids[1] == second; },
            nullptr, true);
    }

    // Destroyed after the document, because members go in reverse order, so the directory still
    // exists while the database in it is being released.
    QTemporaryDir dir;
    TDatabaseInterface document;
};

TEST_F(LinkedBDEDatabaseTest, LoginTakesTheHoldersAnswerAndStoresNoPassword)
{
    AnsweringHolder holder;
    // The document keeps a pointer to a local object that dies before the document does, so the
    // test has to detach it again at its end.
    document.SetHolder(&holder);
    TLinkedBDEDatabase *database = NewSqliteDatabase();
    database->SetLoginPrompt(true);
    database->Connect();
    ASSERT_EQ(database->GetState(), ldsConnected) << database->LastError().toStdString();
    // The user name from the login becomes a parameter line and is therefore stored. The password
    // must not be, which the raw file contents are searched for below.
    EXPECT_TRUE(database->GetParams().contains(QStringLiteral("USER NAME=inspector")));

    const QString path = dir.filePath(QStringLiteral("login.gdi"));
    document.SaveAs(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_FALSE(bytes.contains("Sekr3tWord"));
    EXPECT_FALSE(bytes.contains(QStringLiteral("Sekr3tWord").toUtf8()));
    auto reloaded = TDatabaseInterface::CreateFromFile(path);
    auto *back = dynamic_cast<TLinkedBDEDatabase *>(reloaded->GetDatabase(0));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->GetParams().contains(QStringLiteral("USER NAME=inspector")));
    EXPECT_EQ(back->GetDriverName(), QStringLiteral("SQLITE"));
    document.SetHolder(nullptr);
}

TEST_F(LinkedBDEDatabaseTest, CancelledLoginAndUnsupportedDriversGiveTheErrorState)
{
    // No holder is attached here, so the login falls to the dialog, and the runner rejects it.
    DataDialogRunnerScope cancel([](QDialog &) { return int(QDialog::Rejected); });
    TLinkedBDEDatabase *database = NewSqliteDatabase();
    database->SetLoginPrompt(true);
    // A refused login shows up as state and text on the database: SetConnected returns normally,
    // and the caller has to look at GetState and LastError.
    database->SetConnected(true);
    EXPECT_EQ(database->GetState(), ldsError);
    EXPECT_EQ(database->LastError(), QStringLiteral("Невозможно присоединиться к базе данных 'BDE'"));

    auto *standard = new TLinkedBDEDatabase(document);
    standard->SetDriverName(QStringLiteral("STANDARD"));
    standard->SetConnected(true);
    EXPECT_EQ(standard->GetState(), ldsError);
    EXPECT_EQ(standard->LastError(), QStringLiteral("Драйвер 'STANDARD' не поддерживается"));
    // Names are made unique within the document: the first database is called BDE, as the message
    // above shows, and the second becomes BDE 1.
    EXPECT_EQ(standard->Name(), QStringLiteral("BDE 1"));
}

TEST_F(LinkedBDEDatabaseTest, ParameterLinesAndTheirRows)
{
    struct Case
    {
        QString Text;
        QStringList Lines;
        QStringList Rows;
    };
    // Each case gives the text, the lines it splits into and the page rows as name|value. A
    // semicolon inside quotes does not split, a line without = becomes a name with an empty value,
    // and a password is masked on the page while its line keeps the real value.
    const std::vector<Case> cases = {
        {"A=1;B=2", {"A=1", "B=2"}, {"A|1", "B|2"}},
        {"A=\"x;y\";B=2", {"A=\"x;y\"", "B=2"}, {"A|\"x;y\"", "B|2"}},
        {"LONELY;B=2", {"LONELY", "B=2"}, {"LONELY|", "B|2"}},
        {"USER NAME=u;PASSWORD=p", {"USER NAME=u", "PASSWORD=p"}, {"USER NAME|u", "PASSWORD|********"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        auto *database = new TLinkedBDEDatabase(document);
        database->SetParamsText(c.Text);
        EXPECT_EQ(database->GetParams(), c.Lines);
        // Joining the lines gives back the same text, quotes included, so nothing is lost by
        // splitting.
        EXPECT_EQ(database->GetParamsText(), c.Text);
        TProperties page;
        database->FillProperties(page);
        QStringList rows;
        for (int i = 0; i < int(c.Lines.size()); ++i)
            rows.append(Row(page, dpiBdeParam, i)->Name() + QLatin1Char('|') + Row(page, dpiBdeParam, i)->GetText());
        EXPECT_EQ(rows, c.Rows);
        // Deleted within the loop, so the document does not gather one database per case.
        delete database;
    }
}

TEST_F(LinkedBDEDatabaseTest, EditingAParameterRowChangesThatLineOnly)
{
    auto *database = new TLinkedBDEDatabase(document);
    database->SetParamsText(QStringLiteral("A=1;PASSWORD=p;B=2"));
    TProperties page;
    database->FillProperties(page);
    EXPECT_TRUE(Row(page, dpiBdeAllParams)->IsReadOnly());
    EXPECT_EQ(Row(page, dpiBdeAllParams)->GetText(), QStringLiteral("A=1;PASSWORD=********;B=2"));
    // The password row shows asterisks. Reporting it as changed without an edit must not write
    // them back: the line still reads PASSWORD=p at the end.
    database->PropertyChanged(*Row(page, dpiBdeParam, 1));
    auto *b = static_cast<TPropertyText *>(Row(page, dpiBdeParam, 2));
    // Editing takes two steps: SetValue changes the row, and PropertyChanged carries it into the
    // database. The row's second id, 2, picks the line, so B=2 becomes B=3 and its neighbours
    // stay.
    b->SetValue(QStringLiteral("3"));
    database->PropertyChanged(*b);
    EXPECT_EQ(database->GetParams(), (QStringList{"A=1", "PASSWORD=p", "B=3"}));
}

} // namespace
