/*
 * Builds the functions that supply the further columns of a row being added to a target
 * dictionary. They append to columns and values in step, so the two lists stay paired by position.
 * Those that need source data look the name up through the module's single SourceDictQuery, while
 * District and Settlement also consult the target, where a missing region is inserted on the way.
 * Since the source query is shared, it has to be read and closed before another lookup starts.
 * Functions that use the context or its module hold references, so both must outlive them.
 */
#include "import/engine/InsertCallbacks.h"

#include "import/wizard/ImportDBModule.h"
#include "import/engine/ImportEngineContext.h"
#include "import/engine/RoadObjectPlacement.h"
#include "import/engine/SourceRow.h"
#include "platform/data/dialects/SqlDialect.h"
#include "platform/roadinfo/RoadObjects.h"

namespace {

const char *const organizationFlags[] = {
    "Является_владельцем_недвижимости", "Является_владельцем_дорог", "Является_землепользователем",
    "Обслуживает_дороги", "Является_органом_власти", "Является_проектной", "Является_строительной"};

void Add(QStringList &columns, QVector<QVariant> &values, const QString &column, const QVariant &value)
{
    columns << column;
    values << value;
}

// Opens the source dictionary query with one text parameter :NAME; gives whether it found a row.
bool OpenSourceLookup(TImportDBModule &module, const QString &sql, const QString &name)
{
    return OpenSourceRow(module.SourceDictQuery, sql, QStringLiteral("NAME"), name);
}

// The key of the region of that name in "Регион", added when missing; null when none.
QVariant RegionKey(TImportDBModule &module, const QString &regionName)
{
    TADOConnection &connection = module.ADOConnectionDest;
    const SqlDialect &dialect = connection.Dialect();
    const QString table = dialect.QuoteName(QStringLiteral("Регион"));
    const QString key = dialect.QuoteName(QStringLiteral("Код_Региона"));
    const QString name = dialect.QuoteName(QStringLiteral("Наименование"));
    TADOQuery &query = module.DestDictQuery;
    // Closes the query before changing its text, so one query object serves both searches and the
    // insert between them. No row gives a null value.
    auto find = [&] {
        query.Close();
        query.SetSQL(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :NAME").arg(key, table, name));
        query.ParamByName(QStringLiteral("NAME")).SetValue(regionName);
        query.Open();
        return query.IsEmpty() ? QVariant() : query.Field(0).Value();
    };
    QVariant found = find();
    if (found.isNull()) {
        query.Close();
        query.SetSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (:NAME)").arg(table, name));
        query.ParamByName(QStringLiteral("NAME")).SetValue(regionName);
        query.ExecSQL();
        // The insert names only the name column and hands back no key, so the same search runs
        // again to read the key the new row received.
        found = find();
    }
    query.Close();
    return found;
}

} // namespace

TInsertCallbacks::TInsertCallbacks(const TImportEngineContext &context) : context(context)
{
}

QString TInsertCallbacks::SettlementSourceCondition(const QVariant &districtCode, const QVariant &regionCode)
{
    // A null code needs IS NULL, because in SQL a comparison with null matches no row. District 5
    // without a region gives " AND NAS_PUNKT.KOD_RAION = 5 AND NAS_PUNKT.KOD_REGION IS NULL". Both
    // parts begin with AND, so the result has to follow an existing Where, as it does in
    // Settlement.
    auto condition = [](const char *column, const QVariant &code) {
        return code.isNull() ? QStringLiteral(" AND NAS_PUNKT.%1 IS NULL").arg(QLatin1String(column))
                             : QStringLiteral(" AND NAS_PUNKT.%1 = %2").arg(QLatin1String(column)).arg(code.toInt());
    };
    return condition("KOD_RAION", districtCode) + condition("KOD_REGION", regionCode);
}

TInsertFieldsCallback TInsertCallbacks::District() const
{
    TImportDBModule &module = context.Module;
    // Captures the module and not this object, so the function can still be called after the
    // TInsertCallbacks is gone, as long as the module lives.
    return [&module](QStringList &columns, QVector<QVariant> &values, const QString &district,
                     const std::shared_ptr<IRoadObject> &, const QString &) {
        if (!OpenSourceLookup(module,
                              QStringLiteral("Select T2.NAME_REGION From RAIONS T1 Left OUTER join REGIONS T2 "
                                             "On T1.KOD_REGION = T2.KOD_REGION Where T1.NAME_RAION = :NAME"),
                              district))
            return;
        const QString region = module.SourceDictQuery.Field(0).AsString();
        module.SourceDictQuery.Close();
        const QVariant key = RegionKey(module, region);
        if (!key.isNull())
            Add(columns, values, QStringLiteral("Код_Региона"), key);
    };
}

TInsertFieldsCallback TInsertCallbacks::Settlement() const
{
    const TImportEngineContext &context = this->context;
    return [&context, district = District()](QStringList &columns, QVector<QVariant> &values,
                                              const QString &settlement, const std::shared_ptr<IRoadObject> &,
                                              const QString &sourceCondition) {
        TImportDBModule &module = context.Module;
        // sourceCondition is joined to the Where clause as SQL text, in the form
        // SettlementSourceCondition gives. Without it, settlements that share a name could not be
        // told apart. When no row matches, no column is added.
        if (!OpenSourceLookup(module,
                              QStringLiteral("Select T2.NAME_RAION, T3.NAME_SPR From NAS_PUNKT Left OUTER join RAIONS T2 "
                                             "On NAS_PUNKT.KOD_RAION = T2.KOD_RAION and NAS_PUNKT.KOD_REGION = "
                                             "T2.KOD_REGION Left OUTER join Sprav_26 T3 On NAS_PUNKT.KOD_SPR26 = "
                                             "T3.KOD_SPR Where NAS_PUNKT.NAME_NAS = :NAME") +
                                  sourceCondition,
                              settlement))
            return;
        const QString districtName = module.SourceDictQuery.Field(0).AsString();
        const QString typeName = module.SourceDictQuery.Field(1).AsString();
        // Both names are read and the query closed before the lookups below, because the district
        // function runs its own statement on this same query and would replace the result.
        module.SourceDictQuery.Close();
        // The district function goes along so that a district new to "Район" gets its region too:
        // one new settlement can bring in a district and a region.
        const int districtKey = context.Lookup.LookupDictionaryKey(
            districtName, QStringLiteral("Район"), QStringLiteral("Код_Района"), QStringLiteral("Наименование"),
            district);
        const int typeKey = context.Lookup.LookupDictionaryKey(
            typeName, QStringLiteral("Справочник_типов_населенных_пунктов"), QStringLiteral("Код_типа_НП"),
            QStringLiteral("Описание"));
        Add(columns, values, QStringLiteral("Код_Района"), districtKey);
        Add(columns, values, QStringLiteral("Код_типа_НП"), typeKey);
    };
}

TInsertFieldsCallback TInsertCallbacks::Organization() const
{
    TImportDBModule &module = context.Module;
    return [&module](QStringList &columns, QVector<QVariant> &values, const QString &organization,
                     const std::shared_ptr<IRoadObject> &, const QString &) {
        // An organization without a source row still gets all its columns, with an empty address,
        // whereas District and Settlement add nothing in that case.
        QString address;
        if (OpenSourceLookup(module, QStringLiteral("Select ADRES From ORGANIZATIONS Where NAME_ORG = :NAME"),
                             organization))
            address = module.SourceDictQuery.Field(0).AsString();
        module.SourceDictQuery.Close();
        Add(columns, values, QStringLiteral("Адрес"), address);
        for (const char *flag : organizationFlags)
            Add(columns, values, QString::fromUtf8(flag), 1);
    };
}

TInsertFieldsCallback TInsertCallbacks::Location() const
{
    return [](QStringList &columns, QVector<QVariant> &values, const QString &location,
              const std::shared_ptr<IRoadObject> &, const QString &) {
        // The match is case-sensitive and may lie anywhere in the text. A central position counts
        // as right; a text such as "Слева" gives 0.
        const bool right = location.contains(QStringLiteral("Справа")) || location.contains(QStringLiteral("По центру"));
        Add(columns, values, QStringLiteral("Справа"), right ? 1 : 0);
    };
}

TInsertFieldsCallback TInsertCallbacks::RoadSign() const
{
    TImportDBModule &module = context.Module;
    return [&module](QStringList &columns, QVector<QVariant> &values, const QString &number,
                     const std::shared_ptr<IRoadObject> &, const QString &) {
        QString name;
        // When the number has no row with GOST = 1, the name stays empty and the stored text is
        // just " !?".
        if (OpenSourceLookup(module,
                             QStringLiteral("Select NAME_ZNAK From ROAD_ZNAK Where KOD_ZNAK = :NAME and GOST = 1"),
                             number))
            name = module.SourceDictQuery.Field(0).AsString();
        module.SourceDictQuery.Close();
        Add(columns, values, QStringLiteral("Наименование"), name + QStringLiteral(" !?"));
    };
}

TInsertFieldsCallback TInsertCallbacks::ObjectSubtype() const
{
    return [](QStringList &columns, QVector<QVariant> &values, const QString &,
              const std::shared_ptr<IRoadObject> &object, const QString &) {
        // Here the class and subtype come from the object itself, so the caller must pass a real
        // one; the functions above ignore that argument.
        Add(columns, values, QStringLiteral("Код_типа_объекта"), object->GetObjectClass());
        Add(columns, values, QStringLiteral("Код_подтипа_объекта"), RoadObjectSubtype(object));
    };
}

TInsertFieldsCallback TInsertCallbacks::EventType(int eventTypeKey) const
{
    // The key is captured by value, so this function depends on neither the context nor this
    // object.
    return [eventTypeKey](QStringList &columns, QVector<QVariant> &values, const QString &,
                          const std::shared_ptr<IRoadObject> &, const QString &) {
        Add(columns, values, QStringLiteral("Код_типа_события"), eventTypeKey);
        for (const char *flag : {"Имеет_положение", "Имеет_длину", "Имеет_ширину"})
            Add(columns, values, QString::fromUtf8(flag), 1);
    };
}

TInsertFieldsCallback TInsertCallbacks::MeasurementKind() const
{
    return [](QStringList &columns, QVector<QVariant> &values, const QString &,
              const std::shared_ptr<IRoadObject> &object, const QString &) {
        Add(columns, values, QStringLiteral("Единица"), QStringLiteral("балл"));
        Add(columns, values, QStringLiteral("Код_типа_объекта"), object->GetObjectClass());
        Add(columns, values, QStringLiteral("Код_подтипа_объекта"), RoadObjectSubtype(object));
        for (const char *flag : {"Имеет_положение", "Имеет_длину", "Имеет_ширину"})
            Add(columns, values, QString::fromUtf8(flag), 0);
        Add(columns, values, QStringLiteral("Количество_измерений"), 1);
        Add(columns, values, QStringLiteral("Описание_первого_измерения"), QStringLiteral("Техническое состояние"));
    };
}
