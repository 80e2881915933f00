/*
 * Checks how ConnectionString::Parse splits a text into keys and values, how the parsed object
 * answers lookups, and which errors malformed text raises. The reading cases flatten the parsed
 * pairs into one list of strings, so a literal list checks content and order at once. The error
 * cases compare whole messages, so a change of wording fails here too.
 */
#include "platform/data/ado/ConnectionString.h"
#include "platform/data/fields/Field.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// None of the cases has a bar in its own text, so the joined form shows plainly where the key
// ends.
QStringList ItemTexts(const ConnectionString &connectionString)
{
    QStringList texts;
    for (const auto &[key, value] : connectionString.Items())
        texts << key + QLatin1Char('|') + value;
    return texts;
}

} // namespace

TEST(ConnectionString, ReadsItsItems)
{
    struct Case { QString text; QStringList items; };
    // Quotes of either kind hide semicolons and equals signs, and a doubled quote inside stands
    // for one: 'it''s' gives it's. Without quotes only the first equals sign splits, so
    // Password=a=b yields a=b. Blank items vanish, but an empty value keeps its key.
    const Case cases[] = {
        {"Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=False;Initial Catalog=Road;Data Source=SERVER",
         {"Provider|SQLOLEDB.1", "Integrated Security|SSPI", "Persist Security Info|False", "Initial Catalog|Road",
          "Data Source|SERVER"}},
        {"  Provider = SQLite ;  Location =  /tmp/a b.db  ", {"Provider|SQLite", "Location|/tmp/a b.db"}},
        {"Provider=SQLite;;  ;Location=x;", {"Provider|SQLite", "Location|x"}},
        {"Password=\"a;b=c\"", {"Password|a;b=c"}},
        {"Password='it''s'", {"Password|it's"}},
        {"Password=\"say \"\"hi\"\"\" ; User ID=u", {"Password|say \"hi\"", "User ID|u"}},
        {"Password='a\"b'", {"Password|a\"b"}},
        {"Password=\"\";User ID=", {"Password|", "User ID|"}},
        {"Password=a=b", {"Password|a=b"}},
        {"Location=Синонимы.db", {"Location|Синонимы.db"}},
        {"", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ItemTexts(ConnectionString::Parse(c.text)), c.items) << c.text.toStdString();
}

TEST(ConnectionString, KeysCompareWithoutCaseAndTheLastValueWins)
{
    const QString text = QStringLiteral("provider=SQLite; DATA SOURCE=first;Data Source=second");
    const ConnectionString connectionString = ConnectionString::Parse(text);
    EXPECT_EQ(connectionString.Text(), text);
    EXPECT_EQ(connectionString.Value("Provider"), "SQLite");
    EXPECT_EQ(connectionString.Value("data source"), "second");
    EXPECT_TRUE(connectionString.Contains("PROVIDER"));
    EXPECT_FALSE(connectionString.Contains("Location"));
    // QString() equals an empty string in Qt, so this does not tell null from empty.
    EXPECT_EQ(connectionString.Value("Location"), QString());
    // Location is absent, so the lookup moves on to the next key.
    EXPECT_EQ(connectionString.FirstValue({"Location", "Data Source"}), "second");
}

TEST(ConnectionString, RejectsMalformedItemsWithoutShowingValues)
{
    struct Case { QString text; QString message; };
    // Items are counted from one, so "secret" is item 2. The messages give a position or a key and
    // leave out the value, which may be a password.
    const Case cases[] = {
        {"Provider=SQLite;secret", "В строке подключения элемент 2 не имеет вида ключ=значение"},
        {"=value", "В строке подключения элемент 1 не имеет вида ключ=значение"},
        {"Password=\"secret;User ID=u", "В строке подключения не закрыта кавычка в значении \"Password\""},
        {"Password='secret'x;User ID=u", "В строке подключения после значения \"Password\" в кавычках стоит лишний текст"},
    };
    for (const Case &c : cases) {
        try {
            ConnectionString::Parse(c.text);
            // Reached only when Parse returns; without it a missing exception would pass
            // unnoticed.
            ADD_FAILURE() << "no error for " << c.text.toStdString();
        } catch (const EDatabaseError &error) {
            EXPECT_EQ(error.Message(), c.message);
        }
    }
}
