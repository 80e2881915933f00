/*
 * Fills in what roadside objects of many kinds have in common: settlement, organisation, dates,
 * costs, documents, defects and condition. Source codes are turned into names first, and the names
 * into target keys through the lookups of the import state. Settlement, organisation and document
 * reads share one dictionary query, so none of them may run while another is still stepping
 * through it; defects are read on a separate query. A condition joins the object's first event, so
 * defects imported before it can supply that event.
 */
#include "import/engine/ObjectAttributes.h"

#include "import/wizard/ImportDBModule.h"
#include "import/engine/ImportEngineContext.h"
#include "import/engine/RoadObjectPlacement.h"
#include "import/engine/SourceRow.h"
#include "import/engine/TitleImportState.h"
#include "platform/base/DateTime.h"
#include "platform/roadinfo/RoadObjects.h"

namespace {

const QString unknownOrganization = QStringLiteral("не известно");

bool HasValue(TCustomQuery &row, const char *column)
{
    const TField *field = row.FindField(QLatin1String(column));
    return field && !field->IsNull();
}

// The year of a date value of the source, or 0 for no date.
int YearOf(const QVariant &date)
{
    if (date.isNull())
        return 0;
    if (date.typeId() == QMetaType::QDate)
        return date.toDate().year();
    if (date.typeId() == QMetaType::QDateTime)
        return date.toDateTime().date().year();
    return DateTimeToQt(date.toDouble()).date().year();
}

// Has no answer of its own for a null date, unlike YearOf, so callers test for null first. A value
// that is neither QDate nor QDateTime is taken as a number already in TDateTime form.
TDateTime DateOf(const QVariant &date)
{
    if (date.typeId() == QMetaType::QDate)
        return DateFromQt(date.toDate());
    if (date.typeId() == QMetaType::QDateTime)
        return DateTimeFromQt(date.toDateTime());
    return date.toDouble();
}

} // namespace

// Renumbers the condition scale: 1 to 3 move up by one, 4 becomes 1 and 5 stays. The 0 for other
// codes is not a condition; ImportConditionMeasurement stops on it before it touches the object's
// events.
int TargetCondition(int sourceCode)
{
    switch (sourceCode) {
    case 1: return 2;
    case 2: return 3;
    case 3: return 4;
    case 4: return 1;
    case 5: return 5;
    default: return 0;
    }
}

TObjectAttributes::TObjectAttributes(TTitleImportState &state) : state(state)
{
}

// Answers from the state's cache when it can. A code without a source row is cached under the
// unknown name too, so it costs one query and not one per object.
QString TObjectAttributes::OrganizationName(const QVariant &organizationCode)
{
    const int code = organizationCode.toInt();
    const auto known = state.OrganizationNames.constFind(code);
    if (known != state.OrganizationNames.constEnd())
        return *known;
    TIBQuery &query = state.Context.Module.SourceDictQuery;
    QString name = unknownOrganization;
    if (OpenSourceRow(query, QStringLiteral("Select NAME_ORG From ORGANIZATIONS Where KOD_ORG = :CODE"),
                      QStringLiteral("CODE"), code))
        name = query.Field(0).AsString();
    query.Close();
    state.OrganizationNames.insert(code, name);
    return name;
}

int TObjectAttributes::GetOrganizationKey(const QVariant &organizationCode)
{
    return state.Lookup(OrganizationName(organizationCode), QStringLiteral("Организация"),
                        QStringLiteral("Код_организации"), QStringLiteral("Наименование"),
                        state.Callbacks.Organization());
}

// Goes from settlement code to source row, then to district key, then to settlement key. A code
// with no source row leaves the object as it was.
void TObjectAttributes::SetSettlement(IRoadObject &object, const QVariant &settlementCode)
{
    TIBQuery &query = state.Context.Module.SourceDictQuery;
    const bool found = OpenSourceRow(
        query,
        QStringLiteral("Select T1.KOD_REGION, T1.KOD_RAION, T2.NAME_RAION, T1.NAME_NAS From NAS_PUNKT T1 "
                       "Left OUTER join RAIONS T2 On T1.KOD_REGION = T2.KOD_REGION and T1.KOD_RAION = T2.KOD_RAION "
                       "Where T1.KOD_NAS = :CODE"),
        QStringLiteral("CODE"), settlementCode.toInt());
    if (!found) {
        query.Close();
        return;
    }
    const QVariant regionCode = query.FieldByName(QStringLiteral("KOD_REGION")).Value();
    const QVariant districtCode = query.FieldByName(QStringLiteral("KOD_RAION")).Value();
    const QString district = query.FieldByName(QStringLiteral("NAME_RAION")).AsString();
    const QString settlement = query.FieldByName(QStringLiteral("NAME_NAS")).AsString();
    query.Close();
    // The district has to come first: its target key is part of the filter by which the settlement
    // is looked up, so that settlements of the same name in different districts stay apart. The
    // source codes serve the condition on the source table instead.
    const int districtKey = state.Lookup(district, QStringLiteral("Район"), QStringLiteral("Код_Района"),
                                         QStringLiteral("Наименование"), state.Callbacks.District());
    const int settlementKey = state.Lookup(
        settlement, QStringLiteral("Населенный_пункт"), QStringLiteral("Код_населенного_пункта"),
        QStringLiteral("Наименование"), state.Callbacks.Settlement(),
        DistrictFilter(districtKey),
        TInsertCallbacks::SettlementSourceCondition(districtCode, regionCode));
    object.SetSettlementKey(settlementKey);
}

// The row must not come from the source dictionary query, because the settlement and organisation
// steps reopen that query. Each column is optional, and a missing one leaves its attribute
// untouched.
void TObjectAttributes::GetSettlementKey(IRoadObject &object, TCustomQuery &row)
{
    if (HasValue(row, "KOD_NAS"))
        SetSettlement(object, row.FieldByName(QStringLiteral("KOD_NAS")).Value());
    if (HasValue(row, "KOD_ORG"))
        object.SetOrganizationKey(GetOrganizationKey(row.FieldByName(QStringLiteral("KOD_ORG")).Value()));
    if (row.FindField(QStringLiteral("BALANCE_COST")))
        object.SetBalanceCost(RoundTo2(row.FieldByName(QStringLiteral("BALANCE_COST")).AsFloat()));
    if (row.FindField(QStringLiteral("DISTANCE_NAS")))
        object.SetSettlementDistance(RoundKm(row.FieldByName(QStringLiteral("DISTANCE_NAS")).AsFloat()));
    // A full date wins over a bare year. YEAR_BEGIN 1987 becomes 1 January 1987; a year of 0 or
    // less sets nothing.
    if (HasValue(row, "DATE_BEGIN"))
        object.SetCommissionDate(DateOf(row.FieldByName(QStringLiteral("DATE_BEGIN")).Value()));
    else if (row.FindField(QStringLiteral("YEAR_BEGIN")) && row.FieldByName(QStringLiteral("YEAR_BEGIN")).AsInteger() > 0)
        object.SetCommissionDate(EncodeDate(row.FieldByName(QStringLiteral("YEAR_BEGIN")).AsInteger(), 1, 1));
    // The closing year counts in full, so YEAR_END 2010 gives 31 December 2010. The placement also
    // changes to 1, the value TargetPlacement gives for source code 0, and replaces one set when
    // the object was created.
    if (row.FindField(QStringLiteral("YEAR_END")) && row.FieldByName(QStringLiteral("YEAR_END")).AsInteger() > 0) {
        object.SetDecommissionDate(EncodeDate(row.FieldByName(QStringLiteral("YEAR_END")).AsInteger(), 12, 31));
        object.SetPlacement(1);
    }
}

void TObjectAttributes::ImportObjectPassport(IRoadObject &object, const QString &name, const QString &number,
                                             const QVariant &date)
{
    if (name.trimmed().isEmpty() && number.trimmed().isEmpty() && date.isNull())
        return;
    QString documentName = name;
    // Name "Паспорт" and number "12" give "Паспорт № 12"; with an empty name the trim below leaves
    // "№ 12".
    if (!number.isEmpty())
        documentName += QStringLiteral(" № ") + number;
    std::shared_ptr<IRoadDocument> document = object.AddDocument();
    document->SetName(documentName.trimmed());
    if (const int year = YearOf(date))
        document->SetYear(year);
    document->Save();
}

void TObjectAttributes::ImportObjectDocuments(IRoadObject &object, int structureKey)
{
    if (structureKey <= 0)
        return;
    TIBQuery &query = state.Context.Module.SourceDictQuery;
    query.Close();
    query.SetSQL(QStringLiteral("Select T1.NAME_DOC, T1.ARHIV, T2.NAME_ORG From ELEM_70 T1 left outer join "
                                "ORGANIZATIONS T2 on T1.KOD_ORG = T2.KOD_ORG where T1.KOD_ISSO = :KEY order by T1.NUM_REC"));
    query.ParamByName(QStringLiteral("KEY")).SetValue(structureKey);
    query.Open();
    for (; !query.Eof(); query.Next()) {
        std::shared_ptr<IRoadDocument> document = object.AddDocument();
        document->SetName(query.FieldByName(QStringLiteral("NAME_DOC")).AsString());
        document->SetArchive(query.FieldByName(QStringLiteral("ARHIV")).AsString());
        // The organisation is passed on as joined text, not as a key. Calling GetOrganizationKey
        // in this loop could reopen the query being read and lose the remaining rows.
        document->SetOrganizationName(query.FieldByName(QStringLiteral("NAME_ORG")).AsString());
        document->Save();
    }
    query.Close();
}

// The filter of the event types and measurement kinds of an object's class and subtype.
static QString ObjectKindFilter(const std::shared_ptr<IRoadObject> &object)
{
    return QStringLiteral(" and (Код_типа_объекта = %1) and (Код_подтипа_объекта = %2)")
        .arg(object->GetObjectClass())
        .arg(RoadObjectSubtype(object));
}

std::shared_ptr<IRoadEvent> TObjectAttributes::CreateMonitoringEvent(const std::shared_ptr<IRoadObject> &object,
                                                                     const QVariant &date)
{
    std::shared_ptr<IRoadEvent> event = object->AddEvent();
    event->SetTypeKey(state.LookupForObject(QStringLiteral("Мониторинг"), QStringLiteral("Справочник_типов_событий"),
                                            QStringLiteral("Код_типа_события"), QStringLiteral("Описание"),
                                            state.Callbacks.ObjectSubtype(), ObjectKindFilter(object), object));
    // No organisation is known here: unless the source has a row with code -1, the name falls back
    // to the unknown one.
    event->SetOrganizationKey(GetOrganizationKey(-1));
    if (!date.isNull()) {
        event->SetDate(DateOf(date));
        // The event runs to the end of its own year: one dated 10 June 2015 ends on 31 December
        // 2015.
        event->SetEndDate(EncodeDate(DateTimeToQt(event->GetDate()).date().year(), 12, 31));
    }
    event->SetFlag(true);
    event->Save();
    return event;
}

void TObjectAttributes::ImportObjectDefects(int structureKey, const std::shared_ptr<IRoadObject> &object)
{
    TIBQuery &query = state.DetailQuery;
    query.Close();
    query.SetSQL(QStringLiteral("Select T1.DATE_OBN, T2.NAME_DEFECT From  ELEM_71 T1 Left OUTER join DEFECTS T2 on "
                                "T1.KOD_DEFECT = T2.KOD_DEFECT Where T1.KOD_ISSO = :KEY"));
    query.ParamByName(QStringLiteral("KEY")).SetValue(structureKey);
    query.Open();
    if (query.IsEmpty()) {
        query.Close();
        return;
    }
    // Made only once a row is known to exist, so a structure without defects gets no empty event.
    // The call may read an organisation, but on the dictionary query, which leaves the position in
    // this one alone.
    std::shared_ptr<IRoadEvent> event =
        CreateMonitoringEvent(object, query.FieldByName(QStringLiteral("DATE_OBN")).Value());
    for (; !query.Eof(); query.Next()) {
        std::shared_ptr<IRoadDefect> defect = event->AddDefect();
        // Defect types are looked up within the event's type, so the filter needs the type key
        // that CreateMonitoringEvent has set.
        defect->SetTypeKey(state.LookupForObject(
            query.FieldByName(QStringLiteral("NAME_DEFECT")).AsString(), QStringLiteral("Справочник_типов_дефектов"),
            QStringLiteral("Код_типа_дефекта"), QStringLiteral("Описание"), state.Callbacks.EventType(event->GetTypeKey()),
            QStringLiteral(" and (Код_Типа_События = %1)").arg(event->GetTypeKey()), object));
        defect->Save();
    }
    query.Close();
}

void TObjectAttributes::ImportConditionMeasurement(TCustomQuery &row, const std::shared_ptr<IRoadObject> &object)
{
    if (!HasValue(row, "KOD_SPR36"))
        return;
    const int condition = TargetCondition(row.FieldByName(QStringLiteral("KOD_SPR36")).AsInteger());
    if (condition == 0)
        return;
    // The event list is refreshed before it is counted, so that an event made earlier for the
    // defects is found and reused instead of a second one being added beside it.
    object->RefreshEvents();
    std::shared_ptr<IRoadEvent> event;
    if (object->GetEventCount() != 0) {
        event = object->GetEvent(0);
    } else {
        const TField *passportDate = row.FindField(QStringLiteral("DATE_PASP"));
        event = CreateMonitoringEvent(object, passportDate ? passportDate->Value() : QVariant());
    }
    std::shared_ptr<IRoadMeasurement> measurement = event->AddMeasurement();
    measurement->SetKindKey(state.LookupForObject(QStringLiteral("Состояние"), QStringLiteral("Справочник_видов_измерений"),
                                                  QStringLiteral("Код_вида_измерения"), QStringLiteral("Описание"),
                                                  state.Callbacks.MeasurementKind(), ObjectKindFilter(object), object));
    measurement->SetValue(condition);
    measurement->Save();
}
