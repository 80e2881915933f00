/*
 * Implements the records that hang on a road object or on an event: documents, events, defects,
 * measurements, pipe sections and poles. The kind classes turn setters into named properties, and
 * the shared core saves them as one rd_record row plus property rows. Each record holds an owner
 * function instead of an owner key; saving calls it first, so a new defect saves its new event,
 * which in turn asks its own owner for a key. A key of 0 means not yet stored.
 */
#include "platform/roadinfo/plugin/RoadRecords.h"

#include "platform/roadinfo/RoadInfoError.h"
#include "platform/roadinfo/plugin/TargetStore.h"

namespace {

// What every record shares: its key, owner, kind and properties, and Save.
class TRecordCore
{
public:
    // The owner function is only kept here and first called on saving, so making a record writes
    // nothing.
    TRecordCore(std::shared_ptr<TTargetStore> store, QString kind, TOwnerKey owner, TStoredRecord stored)
        : store(std::move(store)), kind(std::move(kind)), owner(std::move(owner)), key(stored.Key),
          properties(std::move(stored.Properties))
    {
    }
    virtual ~TRecordCore() = default;

    // Called by child records that need this record's key. It writes only a record without one, so
    // later changes to a stored record still need Save.
    int EnsureSaved()
    {
        if (key == 0)
            SaveRecord();
        return key;
    }

    void SaveRecord()
    {
        // Runs before this record's transaction opens, so a parent saved on the way is written
        // outside it. A stored record asks too, and its save fails if the owner function throws.
        const int ownerKey = owner();
        const int savedKey = key;
        try {
            TStoreTransaction transaction(*store);
            const bool isNew = key == 0;
            if (isNew)
                key = store->Insert(QStringLiteral("rd_record"), QStringLiteral("id"),
                                    {QStringLiteral("owner_key"), QStringLiteral("record_kind")}, {ownerKey, kind});
            // For a stored record this is the whole save: its owner and kind are set at insert and
            // not updated.
            WriteProperties(*store, QStringLiteral("rd_record_prop"), QStringLiteral("record_key"), key, properties,
                            isNew ? TOwnerRows::New : TOwnerRows::Stored);
            transaction.Commit();
        } catch (...) {
            // Without this a failed first save would leave a key behind, and the next save would
            // skip the insert and write properties for a row that was never kept.
            key = savedKey;
            throw;
        }
    }

protected:
    // Changes memory only and replaces an earlier value of the same name; nothing is stored before
    // SaveRecord.
    void Set(const QString &name, const QVariant &value) { properties.insert(name, value); }
    double Number(const QString &name) const { return NumberProperty(properties, name); }
    int Integer(const QString &name) const { return IntegerProperty(properties, name); }

    std::shared_ptr<TTargetStore> store;

private:
    QString kind;
    TOwnerKey owner;
    int key;
    TProperties properties;
};

// Like the other kinds below, it only names properties. The names are stored with the values, so a
// renamed one no longer finds what was saved under the old name.
class TRoadDefect : public IRoadDefect, public TRecordCore
{
public:
    using TRecordCore::TRecordCore;
    void SetTypeKey(int key) override { Set(QStringLiteral("TypeKey"), key); }
    void Save() override { SaveRecord(); }
};

class TRoadMeasurement : public IRoadMeasurement, public TRecordCore
{
public:
    using TRecordCore::TRecordCore;
    void SetKindKey(int key) override { Set(QStringLiteral("KindKey"), key); }
    void SetKm(double km) override { Set(QStringLiteral("Km"), km); }
    void SetLength(double metres) override { Set(QStringLiteral("Length"), metres); }
    void SetValue(double value) override { SetValueAt(0, value); }
    // Slot 0 is "Value", the others "Value1", "Value2", ...
    void SetValueAt(int index, double value) override
    {
        // The count depends on the KindKey property, so set the kind before the values; a kind
        // that was never set reads as 0. Values already set are not checked again when the kind
        // changes.
        const int count = GetValueCount();
        if (index < 0 || index >= count)
            throw ERoadInfoError(QStringLiteral("Измерение этого вида имеет %1 значений, значения с номером %2 нет")
                                     .arg(count).arg(index));
        // With a count of 3, indexes 0, 1 and 2 give Value, Value1 and Value2, and index 3 has
        // already thrown.
        Set(index == 0 ? QStringLiteral("Value") : QStringLiteral("Value%1").arg(index), value);
    }
    int GetValueCount() override
    {
        const int kind = Integer(QStringLiteral("KindKey"));
        // The counts are kept in the store, so measurements sharing it query each kind found only
        // once.
        QHash<int, int> &known = store->MeasurementValueCounts();
        const auto found = known.constFind(kind);
        if (found != known.constEnd())
            return *found;
        const FetchedResult result = store->Select(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                .arg(store->Name(QStringLiteral("Количество_измерений")), store->Name(QStringLiteral("Справочник_видов_измерений")),
                     store->Name(QStringLiteral("Код_вида_измерения"))),
            {kind});
        // An unknown kind counts as one value but is not remembered, so it is looked up again next
        // time.
        if (result.Rows.empty())
            return 1;
        // A null, zero or negative count becomes 1, so slot 0 can be set for every kind.
        const int count = result.Rows.front().front().isNull() ? 1 : std::max(1, result.Rows.front().front().toInt());
        known.insert(kind, count);
        return count;
    }
    void Save() override { SaveRecord(); }
};

class TRoadEvent : public IRoadEvent, public TRecordCore
{
public:
    using TRecordCore::TRecordCore;
    int GetTypeKey() override { return Integer(QStringLiteral("TypeKey")); }
    void SetTypeKey(int key) override { Set(QStringLiteral("TypeKey"), key); }
    void SetOrganizationKey(int key) override { Set(QStringLiteral("OrganizationKey"), key); }
    double GetDate() override { return Number(QStringLiteral("Date")); }
    void SetDate(double date) override { Set(QStringLiteral("Date"), date); }
    void SetEndDate(double date) override { Set(QStringLiteral("EndDate"), date); }
    // Written as 1 or 0 because properties hold only numbers and texts.
    void SetFlag(bool flag) override { Set(QStringLiteral("Flag"), flag ? 1 : 0); }
    // The children keep the event alive through their owner function.
    std::shared_ptr<IRoadDefect> AddDefect() override
    {
        // The event keeps no list of its children: the caller holds the defect and must save it.
        return std::make_shared<TRoadDefect>(store, RecordKind::Defect, OwnerFunction(), TStoredRecord{});
    }
    std::shared_ptr<IRoadMeasurement> AddMeasurement() override
    {
        return std::make_shared<TRoadMeasurement>(store, RecordKind::Measurement, OwnerFunction(), TStoredRecord{});
    }
    void Save() override { SaveRecord(); }

    // Weak, so that the event does not keep itself alive. It must be set right after construction,
    // as MakeRoadEvent does, because OwnerFunction relies on it.
    std::weak_ptr<TRoadEvent> self;

private:
    TOwnerKey OwnerFunction()
    {
        // The capture is strong, so a child can still save its event after the caller has let go
        // of it. No cycle arises, since the event does not hold its children.
        return [event = self.lock()] { return event->EnsureSaved(); };
    }
};

class TRoadDocument : public IRoadDocument, public TRecordCore
{
public:
    using TRecordCore::TRecordCore;
    void SetName(const QString &name) override { Set(QStringLiteral("Name"), name); }
    void SetYear(int year) override { Set(QStringLiteral("Year"), year); }
    void SetArchive(const QString &archive) override { Set(QStringLiteral("Archive"), archive); }
    void SetOrganizationName(const QString &name) override { Set(QStringLiteral("OrganizationName"), name); }
    void Save() override { SaveRecord(); }
};

// The keys and counts given here as int are stored as doubles, like every number in the property
// table.
class TRoadWaterPipeSection : public IRoadWaterPipeSection, public TRecordCore
{
public:
    using TRecordCore::TRecordCore;
    void SetNumber(int number) override { Set(QStringLiteral("Number"), number); }
    void SetSectionTypeKey(int key) override { Set(QStringLiteral("SectionTypeKey"), key); }
    void SetMaterialKey(int key) override { Set(QStringLiteral("MaterialKey"), key); }
    void SetOpeningCount(int count) override { Set(QStringLiteral("OpeningCount"), count); }
    void SetWallThickness(double thickness) override { Set(QStringLiteral("WallThickness"), thickness); }
    void SetOpeningSize(double size) override { Set(QStringLiteral("OpeningSize"), size); }
    void SetOpeningHeight(double height) override { Set(QStringLiteral("OpeningHeight"), height); }
    void SetLength(double length) override { Set(QStringLiteral("Length"), length); }
    void SetProjectKey(int key) override { Set(QStringLiteral("ProjectKey"), key); }
    void SetFoundationTypeKey(int key) override { Set(QStringLiteral("FoundationTypeKey"), key); }
    void SetScheme(const QString &scheme) override { Set(QStringLiteral("Scheme"), scheme); }
    void SetFoundationMaterialKey(int key) override { Set(QStringLiteral("FoundationMaterialKey"), key); }
    void Save() override { SaveRecord(); }
};

class TRoadLightingPole : public IRoadLightingPole, public TRecordCore
{
public:
    using TRecordCore::TRecordCore;
    void SetKm(double km) override { Set(QStringLiteral("Km"), km); }
    void SetOffset(double offset) override { Set(QStringLiteral("Offset"), offset); }
    // A text here, while a pipe section's Number is numeric; the two do not clash, because
    // properties belong to a single record.
    void SetNumber(const QString &number) override { Set(QStringLiteral("Number"), number); }
    void SetPoleTypeKey(int key) override { Set(QStringLiteral("PoleTypeKey"), key); }
    void Save() override { SaveRecord(); }
};

} // namespace

// Loads an owner's records of one kind in id order. An owner with key 0 has nothing stored, so no
// query is made.
std::vector<TStoredRecord> LoadRecords(TTargetStore &store, int ownerKey, const QString &kind)
{
    std::vector<TStoredRecord> records;
    if (ownerKey == 0)
        return records;
    // Queried apart from the properties because a record without any would be absent from the join
    // below.
    const FetchedResult rows = store.Select(
        QStringLiteral("SELECT id FROM rd_record WHERE owner_key = ? AND record_kind = ? ORDER BY id"), {ownerKey, kind});
    // ReadProperties takes the columns by position, so keep the order key, name, number, text.
    std::map<int, TProperties> properties = ReadProperties(
        store,
        QStringLiteral("SELECT p.record_key, p.prop_name, p.num_value, p.text_value FROM rd_record_prop p "
                       "JOIN rd_record r ON r.id = p.record_key WHERE r.owner_key = ? AND r.record_kind = ?"),
        {ownerKey, kind});
    for (const QVector<QVariant> &row : rows.Rows) {
        const int key = row[0].toInt();
        // The [] gives an empty map for a record without properties: with ids 4 and 7 and rows
        // only for 7, both are returned and 4 has none.
        records.push_back({key, properties[key]});
    }
    return records;
}

std::shared_ptr<IRoadEvent> MakeRoadEvent(std::shared_ptr<TTargetStore> store, TOwnerKey owner, TStoredRecord stored)
{
    auto event = std::make_shared<TRoadEvent>(std::move(store), RecordKind::Event, std::move(owner), std::move(stored));
    // Has to follow make_shared, since no shared pointer to the event exists while its constructor
    // runs.
    event->self = event;
    return event;
}

std::shared_ptr<IRoadDocument> MakeRoadDocument(std::shared_ptr<TTargetStore> store, TOwnerKey owner)
{
    // The empty stored record makes this a new document, whose first save inserts a row.
    return std::make_shared<TRoadDocument>(std::move(store), RecordKind::Document, std::move(owner), TStoredRecord{});
}

std::shared_ptr<IRoadWaterPipeSection> MakeWaterPipeSection(std::shared_ptr<TTargetStore> store, TOwnerKey owner,
                                                            TStoredRecord stored)
{
    // Takes a stored record, so the same call serves new sections and ones read by LoadRecords.
    return std::make_shared<TRoadWaterPipeSection>(std::move(store), RecordKind::WaterPipeSection, std::move(owner),
                                                   std::move(stored));
}

std::shared_ptr<IRoadLightingPole> MakeLightingPole(std::shared_ptr<TTargetStore> store, TOwnerKey owner)
{
    return std::make_shared<TRoadLightingPole>(std::move(store), RecordKind::LightingPole, std::move(owner),
                                               TStoredRecord{});
}
