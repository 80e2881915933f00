/*
 * Runs the import of cross-section data and culverts against both target databases. The first test
 * imports a whole road and compares the log and the title dump with expected files. The second
 * calls the culvert import directly on a title wrapped so that one chosen point creation throws,
 * and checks that the sections of the failed structure do not end up on the culvert before it.
 * Both use the lookup that refuses one value, so errors of single rows are part of the expected
 * results.
 */
#include "import/tests/ImportRunFixture.h"
#include "import/sections/CulvertSections.h"
#include "import/engine/ImportEngineContext.h"
#include "import/engine/TitleImportState.h"
#include "platform/roadinfo/RoadInfoError.h"
#include "platform/testing/QtPrinters.h"

#include <QRegularExpression>

namespace {

// The same text names the road in the options and finds the imported title for the dump, so both
// uses must stay equal.
const QString roadCaption = QStringLiteral("Трасса Б (0,000 км - 10,000 км)");

class CrossSectionAndCulvertImportTest : public ImportRunFixture
{
protected:
    static void SetUpTestSuite() { CreateSource(QStringLiteral("sections_a.sql")); }
    static void TearDownTestSuite() { DeleteSource(); }

    void SetUp() override
    {
        // The base fixture is set up first; the refused value and the options are then put on top
        // of it.
        ImportRunFixture::SetUp();
        lookup.Refused = {QStringLiteral("Запретный")};
        options.ObjectTypes = {{1, true}, {6, true}, {7, true}, {10, true}, {2, false}};
        options.Roads = {{1, roadCaption}};
    }
};

} // namespace

TEST_P(CrossSectionAndCulvertImportTest, DrivewaysCoversWidthsShouldersAndCulvertsGiveTheirObjectsAndLog)
{
    Run();

    // Both targets are compared with the same expected files, so a difference between the
    // databases fails the test too.
    EXPECT_EQ(MaskedLog(), ExpectedLogFixture(QStringLiteral("expected_sections_a_log.txt")));
    EXPECT_EQ(TitleDump(roadCaption), SourceFixture(QStringLiteral("expected_sections_a_dump.txt")));
}

namespace {

// A title whose point creation fails once, at a chosen call, as a target without the right
// to add that object would; everything else goes to the real title.
class TitleFailingOnePoint : public IRoadTitle
{
public:
    TitleFailingOnePoint(std::shared_ptr<IRoadTitle> title, int failingCall)
        : title(std::move(title)), failingCall(failingCall)
    {
    }

    std::shared_ptr<IRoadObject> CreatePoint(int kind) override
    {
        // The counter grows on every call, the failing one included, and is compared for equality.
        // With 4, calls 1 to 3 pass, the fourth throws and the fifth passes again, so a retry
        // succeeds.
        if (++calls == failingCall)
            throw ERoadInfoError(QStringLiteral("Нет прав на добавление объекта"));
        return title->CreatePoint(kind);
    }

    int GetKey() override { return title->GetKey(); }
    QString GetName() override { return title->GetName(); }
    void SetName(const QString &name) override { title->SetName(name); }
    void SetStatus(int statusKey) override { title->SetStatus(statusKey); }
    void SetCipher(const QString &cipher) override { title->SetCipher(cipher); }
    void SetDescription(const QString &description) override { title->SetDescription(description); }
    void Save() override { title->Save(); }
    void RefreshObjects(int type) override { title->RefreshObjects(type); }
    int GetObjectCount(int type) override { return title->GetObjectCount(type); }
    std::shared_ptr<IRoadObject> GetObject(int type, int index) override { return title->GetObject(type, index); }
    std::shared_ptr<IRoadObject> CreateObject(int type) override { return title->CreateObject(type); }
    std::shared_ptr<IRoadObject> CreateRealty(int subtype) override { return title->CreateRealty(subtype); }
    std::shared_ptr<IRoadObject> FindObjectAt(int type, double km, int mode, int reserved) override
    {
        return title->FindObjectAt(type, km, mode, reserved);
    }
    std::shared_ptr<IRoadObject> FindObjectByKey(int type, int key) override
    {
        return title->FindObjectByKey(type, key);
    }
    double GetStartKm() override { return title->GetStartKm(); }
    double GetEndKm() override { return title->GetEndKm(); }

private:
    // Shared with the test, which reads the real title's key for the dump after the wrapper is
    // gone.
    std::shared_ptr<IRoadTitle> title;
    int failingCall;
    int calls = 0;
};

} // namespace

TEST_P(CrossSectionAndCulvertImportTest, AStructureWhoseCulvertCannotBeMadeAddsNoSectionsToTheCulvertBefore)
{
    // The context is built by hand because a full run would create its own title and leave no
    // place for the wrapper.
    TImportEngineContext context{module, lookup, log, options};
    auto title = system->CreateTitle();
    title->SetName(QStringLiteral("Трубы"));
    title->Save();

    // The fourth culvert is the second of the two structures at 8 km: its first row fails.
    {
        TTitleImportState state(context, std::make_shared<TitleFailingOnePoint>(title, 4), 1);
        EXPECT_EQ(ImportCulverts(state), 4);
    }
    // One error is the thrown one at 8 km, the other the refused dictionary value at 9 km. Neither
    // stops the import of the rows after it.
    EXPECT_EQ(log.ErrorCount(), 2);
    EXPECT_EQ(page.Lines().filter(QRegularExpression(QStringLiteral("^ОШИБКА"))), (QStringList{QStringLiteral("ОШИБКА !!! 8,000 км (Нет прав на добавление объекта)"),
                                         QStringLiteral("ОШИБКА !!! 9,000 км (Справочник не принимает значение Запретный)")}));
    // Its second row makes the culvert in the first one's stead; the culvert before keeps its own two.
    QStringList sectionNumbers;
    const QString dump = InterfaceCast<IRoadInfoDump>(system)->DumpTitle(title->GetKey());
    // The text before the first marker is dropped, which leaves one block for each point created
    // with kind 5, in the order of the dump.
    for (const QString &block : dump.split(QStringLiteral("  CreatePoint(5)")).mid(1)) {
        QStringList numbers;
        for (const QRegularExpressionMatch &match :
             QRegularExpression(QStringLiteral("Number = (\\d+)")).globalMatch(block))
            numbers << match.captured(1);
        // A culvert without sections adds an empty string, so the positions in the list still
        // match the culverts.
        sectionNumbers << numbers.join(QLatin1Char(','));
    }
    // The third entry is the culvert before the failure, with its own sections 1 and 3. The fourth
    // has only section 4, from the row that came after the failed one.
    EXPECT_EQ(sectionNumbers, (QStringList{QStringLiteral("1,2,3"), QString(), QStringLiteral("1,3"),
                                           QStringLiteral("4"), QStringLiteral("2")}))
        << dump.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Targets, CrossSectionAndCulvertImportTest,
                         testing::Values(TargetDatabase::Sqlite, TargetDatabase::PostgreSql));
