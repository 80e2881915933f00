/*
 * Checks the text built to call a stored procedure, which depends on the engine, on whether the
 * procedure is selectable and on its parameters. One PostgreSQL dialect serves all the cases, so
 * the differences between them come from the engine argument and the Selectable flag.
 */
#include "platform/data/catalog/DatabaseCatalog.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(ProcedureCallTextTest, EachEngineHasItsCallFormAndNamesStayWhole)
{
    const auto dialect = MakePostgreSqlDialect();
    CatalogProcedure procedure;
    // A and B are passed because they carry input; R is a pure output, so it is missing from every
    // text below.
    procedure.Params = {{QStringLiteral("A"), ftInteger, ptInput, 0},
                        {QStringLiteral("B"), ftString, ptInputOutput, 5},
                        {QStringLiteral("R"), ftInteger, ptOutput, 0}};
    struct Case
    {
        CatalogEngine engine;
        bool selectable;
        const char *text;
    };
    for (const Case &c : {Case{CatalogEngine::PostgreSql, true, "select * from \"own\".\"f\"(:A, :B)"},
                          Case{CatalogEngine::SqlServer, false, "{call \"own\".\"f\"(:A, :B)}"},
                          Case{CatalogEngine::Firebird, true, "select * from \"OWN\".\"F\"(:A, :B)"},
                          Case{CatalogEngine::Firebird, false, "execute procedure \"OWN\".\"F\" :A, :B"}}) {
        procedure.Selectable = c.selectable;
        EXPECT_EQ(ProcedureCallText(c.engine, *dialect, QStringLiteral("own.f"), procedure), QString::fromUtf8(c.text));
    }
    procedure.Params = {{QStringLiteral("a); drop table t; --"), ftInteger, ptInput, 0}};
    // A parameter name goes into the text as a marker, so one that is not a plain identifier is
    // refused.
    EXPECT_THROW(ProcedureCallText(CatalogEngine::PostgreSql, *dialect, QStringLiteral("f"), procedure), EDatabaseError);
    procedure.Params.clear();
    procedure.Selectable = true;
    // Without parameters the parentheses go too. The name p"q is upper-cased for Firebird and its
    // quote doubled, giving "P""Q".
    EXPECT_EQ(ProcedureCallText(CatalogEngine::Firebird, *dialect, QStringLiteral("p\"q"), procedure),
              QStringLiteral("select * from \"P\"\"Q\""));
}

} // namespace
