/*
 * Builds byte arrays in the layout of the old binary records, working from the inside out: a small
 * record is finished first and its bytes are then copied into the record around it. An item goes
 * into a folder or dataset, a root folder into a database, and databases into a document as
 * counted children. The record functions share no state and write to a local memory stream, so the
 * order of the write calls is itself the layout. Moving one shifts what a reader finds after it.
 */
#include "library/data/tests/documents/OldFormatWriter.h"

#include "library/core/streams/StreamHelpers.h"
#include "library/core/system/PasswordScrambler.h"
#include "platform/com/streams/MemoryStream.h"

#include <zlib.h>

namespace OldFormatWriter {

namespace {

// Writes the count, then for each child its class name, the byte length of its record and the raw
// bytes. An empty list comes out as a bare zero count.
void WriteChildren(TMemoryStream &out, const QList<Child> &children)
{
    WriteInteger(out, std::int32_t(children.size()));
    for (const Child &child : children) {
        WriteAnsiString(out, child.ClassName);
        WriteInteger(out, std::int32_t(child.Record.size()));
        out.WriteBuffer(child.Record.constData(), child.Record.size());
    }
}

} // namespace

QByteArray ItemRecord(const QString &name, std::int32_t id)
{
    TMemoryStream out;
    WriteVersion(out, 1);
    WriteAnsiString(out, name);
    WriteInteger(out, id);
    return out.Bytes();
}

QByteArray FolderRecord(const QString &name, std::int32_t id, const QList<Child> &children)
{
    TMemoryStream out;
    WriteVersion(out, 1);
    // The item brings its own version number, so a folder record starts with two versions in a
    // row.
    const QByteArray item = ItemRecord(name, id);
    out.WriteBuffer(item.constData(), item.size());
    WriteChildren(out, children);
    return out.Bytes();
}

QByteArray DatabaseRecord(const QByteArray &rootFolder, const QString &name, bool loginPrompt,
                          bool keepConnection, std::int32_t id)
{
    TMemoryStream out;
    WriteVersion(out, 1);
    // Copied with no length in front, unlike a child record, so these bytes must be one complete
    // folder record that a reader can find the end of by parsing.
    out.WriteBuffer(rootFolder.constData(), rootFolder.size());
    WriteAnsiString(out, name);
    WriteBoolean(out, loginPrompt);
    WriteBoolean(out, keepConnection);
    WriteInteger(out, id);
    return out.Bytes();
}

QByteArray TestDatabaseRecord(const QByteArray &baseRecord, const QString &connectionString)
{
    TMemoryStream out;
    WriteVersion(out, 1);
    out.WriteBuffer(baseRecord.constData(), baseRecord.size());
    WriteAnsiString(out, connectionString);
    return out.Bytes();
}

QByteArray DocumentRecord(std::int32_t version, const QString &name, const QByteArray &id16,
                          const QList<Child> &databases)
{
    TMemoryStream out;
    WriteVersion(out, version);
    WriteAnsiString(out, name);
    WriteAnsiString(out, QStringLiteral("Организация"));
    WriteAnsiString(out, QStringLiteral("Автор"));
    WriteAnsiString(out, QStringLiteral("Заметки"));
    WriteBoolean(out, true);
    WriteAnsiString(out, ScramblePassword(QStringLiteral("секрет")));
    // Raw bytes with no length: a wrong size here would shift the database list that follows.
    out.WriteBuffer(id16.constData(), id16.size());
    WriteChildren(out, databases);
    if (version >= 2) {
        // A toolbar block: whatever follows the databases is never read.
        WriteVersion(out, 10);
        WriteInteger(out, 0);
    }
    return out.Bytes();
}

QByteArray Compress(const QByteArray &bytes)
{
    // compressBound gives the worst case, so one call has room enough. compress2 takes size as the
    // capacity and writes the packed length back into it.
    uLongf size = compressBound(uLong(bytes.size()));
    QByteArray packed(qsizetype(size), '\0');
    compress2(reinterpret_cast<Bytef *>(packed.data()), &size, reinterpret_cast<const Bytef *>(bytes.constData()),
              uLong(bytes.size()), Z_DEFAULT_COMPRESSION);
    // Cuts off the unused tail, which would otherwise stay as zero bytes after the packed data.
    packed.resize(qsizetype(size));
    return packed;
}

QByteArray DatasetRecord(const DatasetFields &fields)
{
    TMemoryStream out;
    WriteVersion(out, 4);
    const QByteArray item = ItemRecord(fields.Name, fields.Id);
    out.WriteBuffer(item.constData(), item.size());
    WriteBoolean(out, false);
    // Nothing in the record says whether the SQL is there, so HasSQL must match the class that
    // will read it.
    if (fields.HasSQL)
        WriteAnsiString(out, fields.SQL);
    out.WriteBuffer(fields.BrowserItems.constData(), fields.BrowserItems.size());
    // With support 1 and the filter "a=1" this writes the text and true; an empty filter gives an
    // empty text and false. Support 2 adds two more flags, and 0 writes none of this.
    if (fields.FilterSupport != 0) {
        WriteAnsiString(out, fields.Filter);
        WriteBoolean(out, !fields.Filter.isEmpty());
    }
    if (fields.FilterSupport == 2) {
        WriteBoolean(out, false);
        WriteBoolean(out, false);
    }
    WriteAnsiString(out, fields.IndexName);
    WriteBoolean(out, false);
    WriteInteger(out, 0);
    WriteInteger(out, 0);
    WriteBoolean(out, false);
    WriteInteger(out, 0);
    return out.Bytes();
}

QByteArray ParamsRecord(bool bde, const QList<ParamFields> &params)
{
    TMemoryStream out;
    WriteVersion(out, 1);
    WriteInteger(out, std::int32_t(params.size()));
    for (const ParamFields &param : params) {
        WriteAnsiString(out, param.Name);
        WriteInteger(out, param.DataType);
        if (bde)
            WriteInteger(out, param.ParamType);
        // A tag for the value's type goes before the value. Whatever isn't a QString goes through
        // toInt, so a null value is stored as the integer 0.
        if (param.Value.typeId() == QMetaType::QString) {
            WriteInteger(out, varString);
            WriteAnsiString(out, param.Value.toString());
        } else {
            WriteInteger(out, varInteger);
            WriteInteger(out, param.Value.toInt());
        }
    }
    return out.Bytes();
}

} // namespace OldFormatWriter
