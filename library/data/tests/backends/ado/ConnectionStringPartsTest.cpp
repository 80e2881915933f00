/*
 * Checks how a connection string is split into caption and value rows, and how one part is put
 * back into the string by its index. The same quoting rules apply both ways, and a password
 * appears as a mask that must never overwrite the stored value.
 */
#include "library/data/backends/ado/ConnectionStringParts.h"
#include "platform/data/fields/Field.h"

#include <gtest/gtest.h>

namespace {

// Joins caption and value with a bar, so a whole result can be compared as one string list.
QStringList Rows(const QString &text)
{
    QStringList rows;
    for (const TConnectionStringPart &part : ConnectionStringPartRows(text))
        rows.append(part.Caption + QLatin1Char('|') + part.Value);
    return rows;
}

TEST(ConnectionStringPartsTest, PartsSplitAtSemicolonsOutsideQuotes)
{
    struct Case
    {
        QString Text;
        QStringList Rows;
    };
    // Semicolons inside double or single quotes do not split, and the quotes stay in the value. An
    // unclosed quote runs to the end of the text. Blank text gives no rows, and Password and PWD
    // are both masked.
    const std::vector<Case> cases = {
        {"Provider=P;Data Source=D;Persist Security Info=False",
         {"Provider|P", "Data Source|D", "Persist Security Info|False"}},
        {"Provider=P", {"Provider|P"}},
        {"", {}},
        {"   ", {}},
        {"Provider=P;Extended Properties=\"A=1;B=2\";User ID=u",
         {"Provider|P", "Extended Properties|\"A=1;B=2\"", "User ID|u"}},
        {"Provider=P;Password=s3cret;PWD='x;y'", {"Provider|P", "Password|********", "PWD|********"}},
        {"Provider=\"open", {"Provider|\"open"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Rows(c.Text), c.Rows) << c.Text.toStdString();
}

TEST(ConnectionStringPartsTest, EditingAPartReplacesThatPartOnly)
{
    const QString text = QStringLiteral("Provider=P;Data Source=D;Persist Security Info=False");
    EXPECT_EQ(ReplaceConnectionStringPart(text, 0, "Provider", "Q"),
              QStringLiteral("Provider=Q;Data Source=D;Persist Security Info=False"));
    EXPECT_EQ(ReplaceConnectionStringPart(text, 2, "Persist Security Info", "True"),
              QStringLiteral("Provider=P;Data Source=D;Persist Security Info=True"));
    const QString quoted = QStringLiteral("A=\"x;y\";B=2");
    EXPECT_EQ(ReplaceConnectionStringPart(quoted, 1, "B", "3"), QStringLiteral("A=\"x;y\";B=3"));
    // Three parts have the indexes 0 to 2, so 3 is refused. Text with an unclosed quote can be
    // listed but not edited.
    EXPECT_THROW(ReplaceConnectionStringPart(text, 3, "X", "1"), EDatabaseError);
    EXPECT_THROW(ReplaceConnectionStringPart("A=\"open", 0, "A", "1"), EDatabaseError);
}

TEST(ConnectionStringPartsTest, AMaskedPasswordComingBackKeepsTheStoredOne)
{
    const QString text = QStringLiteral("Provider=P;Password=s3cret");
    EXPECT_EQ(ReplaceConnectionStringPart(text, 1, "Password", PasswordMask()), text);
    EXPECT_EQ(ReplaceConnectionStringPart(text, 1, "Password", "new"), QStringLiteral("Provider=P;Password=new"));
}

} // namespace
