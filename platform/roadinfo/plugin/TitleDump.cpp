/*
 * Turns one stored title into indented text, a line per title, object, property, axis point, item
 * or record. DumpTitle reads the title row and its objects, and DumpObject then queries what hangs
 * on each object by its key. The helpers append to one shared list of lines, with the depth passed
 * down as the indent, and the list is joined at the end.
 */
#include "platform/roadinfo/plugin/TitleDump.h"

#include "platform/roadinfo/plugin/Properties.h"
#include "platform/roadinfo/plugin/RoadRecords.h"
#include "platform/roadinfo/plugin/TargetStore.h"

namespace {

// Indexed by rd_object.created_by, so the order here must match the stored numbers: 1 prints
// CreateObject, 3 prints CreateRealty. A stored value has to lie within 0 to 3.
const char *const creationNames[] = {"", "CreateObject", "CreatePoint", "CreateRealty"};

// A text in quotes with its line breaks visible, so that one value stays on one line.
QString Quoted(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\r'), QLatin1String("\\r")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString Indent(int depth)
{
    return QString(depth * 2, QLatin1Char(' '));
}

void DumpProperties(QStringList &lines, int depth, const TProperties &properties)
{
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        // The type of the stored value picks the form: a text 5 prints in quotes, a number 5
        // without them.
        const QString value = it.value().typeId() == QMetaType::QString ? Quoted(it.value().toString())
                                                                        : NumberText(it.value().toDouble());
        lines << Indent(depth) + it.key() + QStringLiteral(" = ") + value;
    }
}

// Depth-first: a record's properties come one level deeper, before its child records. Only an
// event recurses, with its own key as the owner, and defects and measurements have no children
// here, so the recursion ends after one step.
void DumpRecords(TTargetStore &store, QStringList &lines, int depth, int ownerKey, const QString &kind)
{
    for (const TStoredRecord &record : LoadRecords(store, ownerKey, kind)) {
        lines << Indent(depth) + QStringLiteral("%1 [%2]").arg(kind).arg(record.Key);
        DumpProperties(lines, depth + 1, record.Properties);
        if (kind == RecordKind::Event) {
            DumpRecords(store, lines, depth + 1, record.Key, RecordKind::Defect);
            DumpRecords(store, lines, depth + 1, record.Key, RecordKind::Measurement);
        }
    }
}

// Reads the row by position, so it depends on the column order of the query in DumpTitle: id,
// created_by, type_number, km, end_km. A row 7, 1, 8 starts the line with "CreateObject(8) [7]".
void DumpObject(TTargetStore &store, QStringList &lines, const QVector<QVariant> &row)
{
    const int key = row[0].toInt();
    QString head = QStringLiteral("%1(%2) [%3] Km = %4")
                       .arg(QLatin1String(creationNames[row[1].toInt()]))
                       .arg(row[2].toInt())
                       .arg(key)
                       .arg(NumberText(row[3].toDouble()));
    // A null would convert to 0, so an object without an end leaves EndKm out instead of showing a
    // false one.
    if (!row[4].isNull())
        head += QStringLiteral(" EndKm = ") + NumberText(row[4].toDouble());
    lines << Indent(1) + head;
    const std::map<int, TProperties> properties = ReadProperties(
        store, QStringLiteral("SELECT object_key, prop_name, num_value, text_value FROM rd_object_prop WHERE object_key = ?"), {key});
    // The query asks for one object, so its properties are the first entry; an object without
    // properties gives an empty map, which has no first entry to read.
    if (!properties.empty())
        DumpProperties(lines, 2, properties.begin()->second);
    for (const QVector<QVariant> &point :
         store.Select(QStringLiteral("SELECT km, longitude, latitude, height FROM rd_axis_point WHERE segment_key = ? ORDER BY seq"),
                      {key}).Rows)
        lines << Indent(2) + QStringLiteral("AxisPoint %1 %2 %3 %4")
                                 .arg(NumberText(point[0].toDouble()), NumberText(point[1].toDouble()),
                                      NumberText(point[2].toDouble()), NumberText(point[3].toDouble()));
    for (const QVector<QVariant> &item :
         store.Select(QStringLiteral("SELECT item_kind, key_value, text_value FROM rd_object_item WHERE object_key = ? ORDER BY seq"),
                      {key}).Rows) {
        QString line = Indent(2) + QStringLiteral("%1 %2").arg(item[0].toString()).arg(item[1].toInt());
        // A null text also converts to an empty string, so both leave just the kind and the key.
        if (!item[2].toString().isEmpty())
            line += QLatin1Char(' ') + Quoted(item[2].toString());
        lines << line;
    }
    for (const QString &kind : {RecordKind::Document, RecordKind::Event, RecordKind::WaterPipeSection, RecordKind::LightingPole})
        DumpRecords(store, lines, 2, key, kind);
}

} // namespace

QString DumpTitle(TTargetStore &store, int titleKey)
{
    const FetchedResult title =
        store.Select(QStringLiteral("SELECT name, status_key, cipher, description FROM rd_title WHERE id = ?"), {titleKey});
    // A found title gives at least its own line, so an empty result can only mean an unknown key.
    if (title.Rows.empty())
        return QString();
    const QVector<QVariant> &row = title.Rows.front();
    QStringList lines;
    lines << QStringLiteral("Title [%1] Name = %2 Status = %3 Cipher = %4 Description = %5")
                 .arg(titleKey)
                 .arg(Quoted(row[0].toString()))
                 .arg(row[1].toInt())
                 .arg(Quoted(row[2].toString()), Quoted(row[3].toString()));
    // The id comes last to settle ties, so objects alike in kind, type and km still print in a
    // fixed order.
    for (const QVector<QVariant> &object :
         store.Select(QStringLiteral("SELECT id, created_by, type_number, km, end_km FROM rd_object WHERE title_key = ? "
                                     "ORDER BY created_by, type_number, km, id"),
                      {titleKey}).Rows)
        DumpObject(store, lines, object);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
