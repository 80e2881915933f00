/*
 * Sets up the tables that the road plugin works on when the target database has no rd_title yet.
 * The tables are described as data, TableDef with its ColumnDefs, and CreateTable turns a
 * description into the SQL of SQLite, PostgreSQL or SQL Server. CreateSchemaWhenEmpty drives it:
 * it finds out which dictionaries are absent, then creates the system's own tables, those
 * dictionaries and the rows that must exist, all in one transaction. The probing has to come
 * before the transaction, and the rows after the tables.
 */
#include "platform/roadinfo/plugin/TargetSchema.h"

#include "platform/roadinfo/plugin/TargetStore.h"

#include <vector>

namespace {

// What a column is for, apart from any back-end; ColumnTypeSql gives the SQL. Key is an integer
// primary key that the server numbers when an insert leaves it out. Name and Text currently map to
// the same SQL type.
enum class ColumnType { Key, Integer, Number, Name, Text };

struct ColumnDef
{
    // Points at a string literal in UTF-8 and is not owned. It has to be read with
    // QString::fromUtf8, as most dictionary names are Cyrillic.
    const char *name;
    ColumnType type;
};

// A null ownerColumn means that CreateTable makes no index; an ownerColumn must be the name of one
// of the columns.
struct TableDef
{
    const char *name;
    std::vector<ColumnDef> columns;
    // The column that names a row's owner: saves replace and loads read the rows of one
    // owner, so it is indexed.
    const char *ownerColumn = nullptr;
};

// A dictionary: its key, its name column and the further columns new rows get.
TableDef Dictionary(const char *table, const char *key, const char *nameColumn = "Описание",
                    std::vector<ColumnDef> extra = {})
{
    // The key and the name come first and the extra columns follow in their order: "Район" gets
    // Код_Района, Наименование and Код_Региона.
    TableDef def{table, {{key, ColumnType::Key}, {nameColumn, ColumnType::Name}}};
    def.columns.insert(def.columns.end(), extra.begin(), extra.end());
    return def;
}

constexpr ColumnType Int = ColumnType::Integer;
constexpr ColumnType Name = ColumnType::Name;

// The system's own tables: titles, objects with their properties, nodes joining segments,
// axis points, the simple lists of an object (shoulder layers, facilities) and the records
// with their own Save (events, defects, measurements, documents, culvert sections, poles).
std::vector<TableDef> OwnTables()
{
    using T = ColumnType;
    // The string after a table's columns is its ownerColumn. Tables without a Key hold rows that
    // are reached through their owner, and where order matters they carry seq, since SQL promises
    // no order of its own. Both object_key and segment_key hold the id of a row in rd_object.
    return {
        {"rd_title", {{"id", T::Key}, {"name", T::Name}, {"status_key", T::Integer},
                      {"cipher", T::Name}, {"description", T::Text}}},
        {"rd_object", {{"id", T::Key}, {"title_key", T::Integer}, {"created_by", T::Integer},
                       {"type_number", T::Integer}, {"km", T::Number}, {"end_km", T::Number}},
         "title_key"},
        {"rd_object_prop", {{"object_key", T::Integer}, {"prop_name", T::Name},
                            {"num_value", T::Number}, {"text_value", T::Text}},
         "object_key"},
        {"rd_node", {{"id", T::Key}, {"title_key", T::Integer}}},
        {"rd_axis_point", {{"segment_key", T::Integer}, {"seq", T::Integer}, {"km", T::Number},
                           {"longitude", T::Number}, {"latitude", T::Number}, {"height", T::Number}},
         "segment_key"},
        {"rd_object_item", {{"object_key", T::Integer}, {"seq", T::Integer}, {"item_kind", T::Name},
                            {"key_value", T::Integer}, {"text_value", T::Text}},
         "object_key"},
        {"rd_record", {{"id", T::Key}, {"owner_key", T::Integer}, {"record_kind", T::Name}}, "owner_key"},
        {"rd_record_prop", {{"record_key", T::Integer}, {"prop_name", T::Name},
                            {"num_value", T::Number}, {"text_value", T::Text}},
         "record_key"},
    };
}

// The roles of an organisation, each a flag 0/1.
const char *const organizationFlags[] = {
    "Является_владельцем_недвижимости", "Является_владельцем_дорог", "Является_землепользователем",
    "Обслуживает_дороги", "Является_органом_власти", "Является_проектной", "Является_строительной"};

// These tables may already stand in the target database. One that does is left as it is, so a
// column added here reaches only databases where the table is still to be created.
std::vector<TableDef> DictionaryTables()
{
    // The flag columns come from the same array that InsertRequiredRows fills, so a new flag gets
    // its column and its value together.
    std::vector<ColumnDef> organization = {{"Адрес", Name}};
    for (const char *flag : organizationFlags)
        organization.push_back({flag, Int});
    return {
        Dictionary("Справочник_справочников", "Код_справочника", "Имя_справочника"),
        {"Синонимы", {{"Код_синонима", ColumnType::Key}, {"Наименование", Name},
                      {"Код_справочника", Int}, {"Синоним", Name}}},
        Dictionary("Справочник_статусов_автодорог", "Код_типа_статуса"),
        Dictionary("Организация", "Код_организации", "Наименование", organization),
        Dictionary("Район", "Код_Района", "Наименование", {{"Код_Региона", Int}}),
        Dictionary("Регион", "Код_Региона", "Наименование"),
        Dictionary("Населенный_пункт", "Код_населенного_пункта", "Наименование",
                   {{"Код_Района", Int}, {"Код_типа_НП", Int}}),
        Dictionary("Справочник_типов_населенных_пунктов", "Код_типа_НП"),
        Dictionary("Справочник_типов_событий", "Код_типа_события", "Описание",
                   {{"Код_типа_объекта", Int}, {"Код_подтипа_объекта", Int}}),
        Dictionary("Справочник_типов_дефектов", "Код_типа_дефекта", "Описание",
                   {{"Код_типа_события", Int}, {"Имеет_положение", Int}, {"Имеет_длину", Int},
                    {"Имеет_ширину", Int}}),
        Dictionary("Справочник_видов_измерений", "Код_вида_измерения", "Описание",
                   {{"Единица", Name}, {"Код_типа_объекта", Int}, {"Код_подтипа_объекта", Int},
                    {"Имеет_положение", Int}, {"Имеет_длину", Int}, {"Имеет_ширину", Int},
                    {"Количество_измерений", Int}, {"Описание_первого_измерения", Name}}),
        Dictionary("Справочник_категорий_автодорог", "Код_категории"),
        Dictionary("Справочник_типов_покрытия", "Код_типа_покрытия"),
        Dictionary("Справочник_типов_укрепления_обочин", "Код_типа_укрепления"),
        Dictionary("Справочник_режимов_труб", "Код_режима_трубы"),
        Dictionary("Справочник_укреплений_труб", "Код_укрепления"),
        Dictionary("Справочник_типов_оголовков", "Код_типа_оголовка"),
        Dictionary("Справочник_типов_водотоков", "Код_типа_водотока"),
        Dictionary("Справочник_типов_изоляции_труб", "Код_типа_изоляции"),
        Dictionary("Справочник_материалов_оголовков", "Код_материала"),
        Dictionary("Справочник_типов_фундаментов_труб", "Код_типа_фундамента"),
        Dictionary("Справочник_типов_оголовочных_звеньев", "Код_типа_звена"),
        Dictionary("Справочник_сечений_труб", "Код_сечения_трубы"),
        Dictionary("Справочник_материалов_труб", "Код_материала_трубы"),
        Dictionary("Справочник_типовых_проектов_труб", "Код_проекта"),
        Dictionary("Справочник_материалов_фундамента", "Код_материала_фундамента"),
        Dictionary("Справочник_материалов_ограждения", "Код_материала_ограждения"),
        Dictionary("Справочник_конструкций_ограждения", "Код_конструкции_ограждения"),
        Dictionary("Справочник_групп_ограждения", "Код_группы_ограждения"),
        Dictionary("Справочник_столбов_освещения", "Код_типа_столба"),
        Dictionary("Справочник_типов_покрытий_тротуаров", "Код_покрытия_тротуара"),
        Dictionary("Справочник_типов_газонов", "Код_типа_газона"),
        Dictionary("Справочник_типов_проблемных_участков", "Код_типа_проблемного_участка"),
        Dictionary("Справочник_типов_снегозащитных_сооружений", "Код_типа_сооружения"),
        Dictionary("Справочник_водоотводных_сооружений", "Код_водоотводного_сооружения"),
        Dictionary("Справочник_типов_укрепления_водоводов", "Код_типа_укрепления"),
        Dictionary("Справочник_элементов_обустройства", "Код_типа_элемента"),
        Dictionary("Справочник_коммуникаций", "Код_типа_коммуникации"),
        Dictionary("Справочник_типов_светофоров", "Код_типа_светофора"),
        Dictionary("Справочник_расположений", "Код_типа_расположения", "Описание", {{"Справа", Int}}),
        Dictionary("Справочник_типов_покрытий_переездов", "Код_типа_покрытия_переезда"),
        Dictionary("Справочник_типов_знаков", "Код_типа_знака", "Номер_по_ГОСТу", {{"Наименование", Name}}),
    };
}

// In each case SQLite and PostgreSQL are singled out where they differ, and what is left is the
// SQL Server form.
QString ColumnTypeSql(TargetKind kind, ColumnType type)
{
    switch (type) {
    case ColumnType::Key:
        // SQLite makes a column of exactly this type an alias of the rowid, so it numbers new rows
        // without further words.
        if (kind == TargetKind::Sqlite)
            return QStringLiteral("INTEGER PRIMARY KEY");
        // BY DEFAULT lets an insert bring its own key, which InsertWithKey relies on; GENERATED
        // ALWAYS would refuse it.
        if (kind == TargetKind::PostgreSql)
            return QStringLiteral("INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
        return QStringLiteral("INT IDENTITY(1,1) PRIMARY KEY");
    case ColumnType::Integer:
        return QStringLiteral("INTEGER");
    case ColumnType::Number:
        // Eight-byte floating point everywhere, so that doubles come back unchanged.
        if (kind == TargetKind::Sqlite)
            return QStringLiteral("REAL");
        if (kind == TargetKind::PostgreSql)
            return QStringLiteral("DOUBLE PRECISION");
        return QStringLiteral("FLOAT(53)");
    case ColumnType::Name:
    case ColumnType::Text:
        // Texts of any length on every back-end: a title is a road name of up to 255
        // characters with its kilometre range added, and dictionary values come as the
        // source holds them.
        return kind == TargetKind::SqlServer ? QStringLiteral("NVARCHAR(MAX)") : QStringLiteral("TEXT");
    }
    // Reached only by a value that is none of the enumerators.
    return QString();
}

// For rd_node on SQLite this runs CREATE TABLE rd_node (id INTEGER PRIMARY KEY, title_key
// INTEGER), with the names as store.Name spells them.
void CreateTable(TTargetStore &store, const TableDef &table)
{
    QStringList columns;
    for (const ColumnDef &column : table.columns)
        columns << store.Name(QString::fromUtf8(column.name)) + QLatin1Char(' ') + ColumnTypeSql(store.Kind(), column.type);
    store.Execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(store.Name(QString::fromUtf8(table.name)), columns.join(QStringLiteral(", "))));
    if (!table.ownerColumn)
        return;
    const QString owner = QString::fromUtf8(table.ownerColumn);
    // The table's name is part of the index name because SQLite and PostgreSQL do not allow two
    // indexes of one name in a schema: rd_object_prop and rd_object_item are both indexed by
    // object_key.
    const QString index = QString::fromUtf8(table.name) + QLatin1Char('_') + owner;
    store.Execute(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                      .arg(store.Name(index), store.Name(QString::fromUtf8(table.name)), store.Name(owner)));
}

// Asks with a plain query, which reads the same on the three back-ends, while their catalogues
// differ. An empty table answers 0 and so exists; an exception is taken as absence.
bool TableExists(TTargetStore &store, const QString &table)
{
    try {
        store.Select(QStringLiteral("SELECT COUNT(*) FROM %1").arg(store.Name(table)));
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// One marker for each column, so the values have to be bound in the order of columns: two columns
// a and b end in VALUES (?, ?).
QString InsertStatement(TTargetStore &store, const QString &table, const QStringList &columns)
{
    QStringList names;
    QStringList markers;
    for (const QString &column : columns) {
        names << store.Name(column);
        markers << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(store.Name(table), names.join(QStringLiteral(", ")), markers.join(QStringLiteral(", ")));
}

// A row with a fixed key, which the import passes without looking it up. The identity of
// PostgreSQL and SQL Server is told about such keys so that later rows do not collide.
void InsertWithKey(TTargetStore &store, const QString &table, const QString &keyColumn, int key,
                   const QStringList &columns, const QVector<QVariant> &values)
{
    // The key goes first here and keyColumn goes first in the insert, so that markers and values
    // stay in step.
    QVector<QVariant> bound{key};
    bound += values;
    const QString insert = InsertStatement(store, table, QStringList{keyColumn} + columns);
    // SQL Server takes an explicit identity value only while IDENTITY_INSERT is on, and a session
    // can have it on for one table at a time; hence it is switched on and off around the single
    // insert.
    if (store.Kind() == TargetKind::SqlServer) {
        store.Execute(QStringLiteral("SET IDENTITY_INSERT %1 ON; %2; SET IDENTITY_INSERT %1 OFF").arg(store.Name(table), insert), bound);
        return;
    }
    store.Execute(insert, bound);
    // PostgreSQL does not move the sequence for explicit keys. MAX is used and not the key just
    // inserted, because keys come unordered: after 14 and then 11 in an empty table the sequence
    // stays at 14, and the next row gets 15. The server parses the table argument as an identifier
    // but takes the column literally, so only the table goes through store.Name. SQLite needs
    // nothing, as it continues from the largest rowid.
    if (store.Kind() == TargetKind::PostgreSql)
        store.Select(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), (SELECT MAX(%1) FROM %2))")
                         .arg(store.Name(keyColumn), store.Name(table)),
                     {store.Name(table), keyColumn});
}

// A row of the measurement dictionary under a fixed key; valueCount goes to Количество_измерений,
// and the unit may be empty.
struct MeasurementKind
{
    int key;
    const char *name;
    const char *unit;
    int valueCount;
};

// Needs the dictionaries to exist, so it runs after the tables are created.
void InsertRequiredRows(TTargetStore &store)
{
    const QString kinds = QStringLiteral("Справочник_видов_измерений");
    // The values in the loop below follow this order. Columns of the dictionary that are not
    // listed get no value and stay null.
    const QStringList kindColumns{QStringLiteral("Описание"), QStringLiteral("Единица"), QStringLiteral("Количество_измерений")};
    // The measurement kinds of longitudinal slope, elastic modulus, evenness, friction and
    // visibility; visibility keeps a value per direction and plan or profile.
    const MeasurementKind measurementKinds[] = {
        {14, "Продольный уклон", "‰", 1}, {11, "Модуль упругости", "МПа", 1},
        {10, "Ровность покрытия", "м/км", 1}, {12, "Коэффициент сцепления", "", 1},
        {19, "Видимость в плане и профиле", "м", 4}};
    for (const MeasurementKind &kind : measurementKinds)
        InsertWithKey(store, kinds, QStringLiteral("Код_вида_измерения"), kind.key, kindColumns,
                      {QString::fromUtf8(kind.name), QString::fromUtf8(kind.unit), kind.valueCount});
    // The location of kilometre posts.
    InsertWithKey(store, QStringLiteral("Справочник_расположений"), QStringLiteral("Код_типа_расположения"), 2,
                  {QStringLiteral("Описание"), QStringLiteral("Справа")}, {QStringLiteral("Справа"), 1});
    // The organisation of rows that name none.
    QStringList organizationColumns{QStringLiteral("Наименование"), QStringLiteral("Адрес")};
    // Matches the two columns above; the loop then adds a column and its value together, so the
    // two lists stay equally long.
    QVector<QVariant> organizationValues{QStringLiteral("не известно"), QString()};
    for (const char *flag : organizationFlags) {
        organizationColumns << QString::fromUtf8(flag);
        // The organisation takes on each role, so a choice by any of the flags includes it.
        organizationValues << 1;
    }
    // Unlike the rows above, this one gets its key from the server, so the key is not fixed.
    store.Execute(InsertStatement(store, QStringLiteral("Организация"), organizationColumns), organizationValues);
}

} // namespace

// Does nothing on a database that has rd_title. A table added to OwnTables or DictionaryTables
// therefore does not reach databases set up earlier.
void CreateSchemaWhenEmpty(TTargetStore &store)
{
    // One table can speak for the whole schema because it is committed together with the others.
    if (TableExists(store, QStringLiteral("rd_title")))
        return;
    // Probed before the transaction: on PostgreSQL a failed statement spoils the transaction.
    std::vector<TableDef> missing;
    // Only the dictionaries are probed one by one; for the system's own tables the absence of
    // rd_title is enough.
    for (const TableDef &table : DictionaryTables()) {
        if (!TableExists(store, QString::fromUtf8(table.name)))
            missing.push_back(table);
    }
    TStoreTransaction transaction(store);
    for (const TableDef &table : OwnTables())
        CreateTable(store, table);
    for (const TableDef &table : missing)
        CreateTable(store, table);
    InsertRequiredRows(store);
    // An exception in any step above leaves the function before this line, so nothing is
    // committed.
    transaction.Commit();
}

