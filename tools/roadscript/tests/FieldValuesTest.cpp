#include "library/data/automation/CField.h"
#include "library/toolbars/macros/ScriptProject.h"
#include "platform/data/fields/Field.h"
#include "tools/roadscript/tests/DataUnitsOnce.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// A field of one type with a value, its twin given to a script as `field`.
class FieldValues : public ::testing::Test
{
protected:
    void Give(TFieldType type, const QVariant &value)
    {
        EnsureDataUnits();
        field = std::make_unique<TField>(QStringLiteral("f"), type, 0);
        field->SetValue(value);
        twin = GetComponentWrapper<TCField>(field.get(), false);
        project.AddGlobalObject(QStringLiteral("field"), std::shared_ptr<QObject>(twin));
    }

    // The value of an expression; a thrown error as "Name: message".
    std::string Text(const QString &expression)
    {
        return project.Engine()
            .evaluate(QStringLiteral("(function () { try { return String(%1); } catch (e) { return e.name + ': ' + e.message; } })()")
                          .arg(expression))
            .toString()
            .toStdString();
    }

    TScriptProject project;
    std::unique_ptr<TField> field;
    std::shared_ptr<TCField> twin;
};

// What a script reads from a field of each kind: null for NULL, numbers, text for a memo,
// an ArrayBuffer for a BLOB, a Date for a date-time.
TEST_F(FieldValues, AFieldReadsAsTheScriptsNaturalValue)
{
    const struct
    {
        TFieldType Type;
        QVariant Value;
        const char *Expression;
        const char *Expected;
    } cases[] = {
        {ftInteger, QVariant(), "field.Value === null", "true"},
        {ftFloat, 2.5, "field.Value + 1", "3.5"},
        {ftWideString, QStringLiteral("М-1"), "field.Value", "М-1"},
        {ftMemo, QByteArray("long text"), "typeof field.Value + ' ' + field.Value", "string long text"},
        {ftBlob, QByteArray("\x01\x02\x03", 3),
         "field.Value instanceof ArrayBuffer && new Uint8Array(field.Value)[2]", "3"},
        {ftDateTime, QDateTime(QDate(2026, 12, 18), QTime(10, 30)),
         "field.Value instanceof Date && field.Value.getFullYear() * 100 + field.Value.getHours()", "202610"},
        {ftBoolean, true, "field.Value === true", "true"},
    };
    for (const auto &c : cases) {
        Give(c.Type, c.Value);
        EXPECT_EQ(Text(QString::fromLatin1(c.Expression)), c.Expected) << c.Expression;
    }
}

// What a script writes: its values as they are, null as NULL, a text read as the field reads
// texts, so that a text of another kind is the field's conversion error, and a plain object
// is no value at all.
TEST_F(FieldValues, AScriptWritesItsValuesAndAWrongKindIsTheFieldsError)
{
    Give(ftFloat, 1.0);
    EXPECT_EQ(Text("(field.Value = 4.25, field.Value)"), "4.25");
    EXPECT_EQ(Text("(field.Value = '7', field.Value)"), "7");
    EXPECT_EQ(Text("(field.Value = null, field.IsNull)"), "true");
    EXPECT_EQ(Text("field.Value = 'много'"), "Error: Значение поля \"f\" не является числом");
    EXPECT_EQ(Text("field.Value = {}"), "TypeError: SetValue: аргумент 1 (value) должен быть: значение");
    Give(ftBlob, QVariant());
    EXPECT_EQ(Text("(field.Value = new Uint8Array([5, 6]).buffer, new Uint8Array(field.Value)[1])"), "6");
    Give(ftDateTime, QVariant());
    EXPECT_EQ(Text("(field.Value = new Date(2020, 1, 3), field.Value.getDate())"), "3");
}

} // namespace
