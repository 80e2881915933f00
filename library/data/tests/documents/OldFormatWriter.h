#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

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

} // namespace OldFormatWriter
