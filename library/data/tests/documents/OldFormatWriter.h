#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <cstdint>

// Writes the old binary records from their tables, for fixtures of the old-form reader.
namespace OldFormatWriter {

struct Child
{
    QString ClassName;
    QByteArray Record;
};

QByteArray ItemRecord(const QString &name, std::int32_t id);
QByteArray FolderRecord(const QString &name, std::int32_t id, const QList<Child> &children);
QByteArray DatabaseRecord(const QByteArray &rootFolder, const QString &name, bool loginPrompt,
                          bool keepConnection, std::int32_t id);
// The test back-end's database: its own version, the base record, its connection string.
QByteArray TestDatabaseRecord(const QByteArray &baseRecord, const QString &connectionString);
// The document record; version 2 ends with a toolbar block.
QByteArray DocumentRecord(std::int32_t version, const QString &name, const QByteArray &id16,
                          const QList<Child> &databases);
QByteArray Compress(const QByteArray &bytes);

// The fields of a dataset definition's record (version 4) that a test sets.
struct DatasetFields
{
    QString Name;
    std::int32_t Id = 1;
    // Written when the class has SQL text.
    bool HasSQL = false;
    QString SQL;
    // The class's filter support: 0 none, 1 filter, 2 filter and its options.
    int FilterSupport = 0;
    QString Filter;
    QString IndexName;
    // The browser items in their own format.
    QByteArray BrowserItems;
};
QByteArray DatasetRecord(const DatasetFields &fields);

// A parameter of a parameter list's record: an integer or text value.
struct ParamFields
{
    QString Name;
    std::int32_t DataType = 0;
    std::int32_t ParamType = 0;
    QVariant Value;
};
// The parameter list's record; the directions are written for a BDE list only.
QByteArray ParamsRecord(bool bde, const QList<ParamFields> &params);

} // namespace OldFormatWriter
