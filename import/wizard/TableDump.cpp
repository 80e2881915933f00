/*
 * Writes the source tables as text files, one file per table. The folder is made first; then each
 * table name the database gives is tested and, if kept, read through the one query the caller
 * lends. The header line and the record lines come from the same routine, so their fields stay in
 * step. A failure to make the folder or a file throws and ends the dump, and the files written
 * before it remain.
 */
#include "import/wizard/TableDump.h"

#include "platform/data/fields/Field.h"
#include "platform/data/firebird/IBDatabase.h"
#include "platform/data/firebird/IBQuery.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace {

bool HasNoText(TFieldType type)
{
    // Kinds not listed here, including any added to the enum later, count as having text.
    switch (type) {
    case ftUnknown: case ftBytes: case ftVarBytes: case ftGraphic: case ftParadoxOle:
    case ftDBaseOle: case ftTypedBinary: case ftArray: case ftReference: case ftDataSet:
    case ftOraBlob: case ftOraClob: case ftInterface: case ftIDispatch:
        return true;
    default:
        return false;
    }
}

QString QuotedName(const QString &name)
{
    QString quoted = name;
    // Doubling an inner quote keeps it part of the identifier: a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// One line of "[text];" for each field that has text.
QString DumpLine(TIBQuery &query, bool names)
{
    QString line;
    for (int i = 0; i < query.FieldCount(); ++i) {
        TField &field = query.Field(i);
        // The test looks at the field's kind and not at its value, so the header and the records
        // skip the same columns.
        if (HasNoText(field.DataType()))
            continue;
        line += QLatin1Char('[') + (names ? field.FieldName() : field.AsString()) + QStringLiteral("];");
    }
    return line;
}

void DumpTable(TIBQuery &query, const QString &table, const QString &folder)
{
    // The query is shared by all the tables, so an earlier result is closed before the SQL
    // changes.
    query.Close();
    query.SetSQL(QStringLiteral("select * from ") + QuotedName(table));
    query.Open();
    QFile file(QDir(folder).filePath(table + QStringLiteral(".txt")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(QStringLiteral("Не удалось создать файл \"%1\"").arg(file.fileName()));
    QTextStream out(&file);
    // Written before the record loop, so an empty table still gives a file with its field names.
    out << DumpLine(query, true) << "\r\n";
    for (; !query.Eof(); query.Next())
        out << DumpLine(query, false) << "\r\n";
    query.Close();
}

} // namespace

bool TableDumpSkips(const QString &tableName)
{
    static const QStringList fixed{QStringLiteral("RO_INFORMSIGN"), QStringLiteral("ELEM_01"),
                                   QStringLiteral("RO_SIGNATURE"), QStringLiteral("SXEM_TRUB")};
    return tableName.startsWith(QStringLiteral("SPRAV_"), Qt::CaseInsensitive) ||
           fixed.contains(tableName, Qt::CaseInsensitive) ||
           tableName.contains(QLatin1Char('/')) || tableName.contains(QLatin1Char('\\')) ||
           tableName.contains(QStringLiteral(".."));
}

QString TableDumpFolder()
{
    return QDir(QDir::tempPath()).filePath(QStringLiteral("!Temp"));
}

void DumpSourceTables(TIBDatabase &database, TIBQuery &query, const QString &folder)
{
    if (!QDir().mkpath(folder))
        throw Exception(QStringLiteral("Не удалось создать папку \"%1\"").arg(folder));
    for (const QString &table : database.GetTableNames())
        if (!TableDumpSkips(table))
            DumpTable(query, table, folder);
}
