/*
 * Keeps a road object's state in memory and writes it as one main row plus property, axis point
 * and list rows. Saving first asks for the title's key, then runs WriteRows in a transaction; a
 * key of 0 marks an object not yet stored and selects insert over update. Records made for the
 * object receive an owner function that calls EnsureSaved, so saving an event can first save the
 * object it belongs to. The event list is loaded on first use and then kept.
 */
#include "platform/roadinfo/plugin/RoadObjectCore.h"

#include "platform/roadinfo/RoadInfoError.h"
#include "platform/roadinfo/plugin/RoadTitle.h"
#include "platform/roadinfo/plugin/TargetStore.h"

namespace {

// An end that was never set is stored as null, since 0 is a position an object can really have.
QVariant OptionalNumber(const std::optional<double> &value)
{
    return value ? QVariant(*value) : NullNumber();
}

QString KmText(double km)
{
    return QString::number(km, 'f', 3);
}

void InsertAxisPoint(TTargetStore &store, int segmentKey, int seq, const TAxisPoint &point)
{
    store.Execute(QStringLiteral("INSERT INTO rd_axis_point (segment_key, seq, km, longitude, latitude, height) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"),
                  {segmentKey, seq, point.Km, point.Longitude, point.Latitude, point.Height});
}

void InsertItem(TTargetStore &store, int objectKey, int seq, const TObjectItem &item)
{
    store.Execute(QStringLiteral("INSERT INTO rd_object_item (object_key, seq, item_kind, key_value, text_value) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {objectKey, seq, item.Kind, item.KeyValue, item.Text});
}

} // namespace

TRoadObjectCore::TRoadObjectCore(TObjectContext context, TObjectData data)
    : context(std::move(context)), data(std::move(data))
{
}

TRoadObjectCore::~TRoadObjectCore() = default;

std::shared_ptr<TRoadTitle> TRoadObjectCore::Title() const
{
    // The object does not keep its title alive; once the title is gone, saving fails here.
    auto title = context.Title.lock();
    if (!title)
        throw ERoadInfoError(QStringLiteral("Титул объекта закрыт: объект больше нельзя изменить"));
    return title;
}

int TRoadObjectCore::TitleKey() const
{
    return Title()->EnsureSaved();
}

void TRoadObjectCore::SaveObject()
{
    const int titleKey = TitleKey();
    const TObjectData saved = data;
    try {
        TStoreTransaction transaction(*context.Store);
        WriteRows(titleKey);
        transaction.Commit();
    } catch (...) {
        // WriteRows puts the new key into data before the later inserts. If Insert gave 57 and a
        // property row then failed, this sets the key back to 0, so the next save inserts again
        // instead of updating row 57.
        data = saved;
        throw;
    }
}

// A stored object just returns its key: changes made since its last save are not written here.
int TRoadObjectCore::EnsureSaved()
{
    if (data.Key == 0)
        SaveObject();
    return data.Key;
}

// Only SaveObject restores data after a failure; another caller has to undo the new key itself.
void TRoadObjectCore::WriteRows(int titleKey)
{
    TTargetStore &store = *context.Store;
    BeforeWrite(titleKey);
    const bool isNew = data.Key == 0;
    if (isNew) {
        // Title, creation and number are written only here; the update below changes nothing but
        // the positions.
        data.Key = store.Insert(QStringLiteral("rd_object"), QStringLiteral("id"),
                                {QStringLiteral("title_key"), QStringLiteral("created_by"), QStringLiteral("type_number"),
                                 QStringLiteral("km"), QStringLiteral("end_km")},
                                {titleKey, int(data.Creation), data.Number, data.Km, OptionalNumber(data.EndKm)});
    } else {
        store.Execute(QStringLiteral("UPDATE rd_object SET km = ?, end_km = ? WHERE id = ?"),
                      {data.Km, OptionalNumber(data.EndKm), data.Key});
    }
    // A new object has no stored rows to replace.
    WriteProperties(store, QStringLiteral("rd_object_prop"), QStringLiteral("object_key"), data.Key, data.Properties,
                    isNew ? TOwnerRows::New : TOwnerRows::Stored);
    // The stored points, and the items further down, are replaced by the lists in memory, so data
    // must hold all of them before a stored object is saved again.
    if (!isNew)
        store.Execute(QStringLiteral("DELETE FROM rd_axis_point WHERE segment_key = ?"), {data.Key});
    for (std::size_t i = 0; i < data.AxisPoints.size(); ++i)
        InsertAxisPoint(store, data.Key, int(i), data.AxisPoints[i]);
    if (!isNew)
        store.Execute(QStringLiteral("DELETE FROM rd_object_item WHERE object_key = ?"), {data.Key});
    for (std::size_t i = 0; i < data.Items.size(); ++i)
        InsertItem(store, data.Key, int(i), data.Items[i]);
    // The key is set and the rows are written, but SaveObject has not committed yet, so an
    // exception from an override still takes its failure path.
    if (isNew)
        AfterFirstInsert();
}

void TRoadObjectCore::BeforeWrite(int)
{
}

void TRoadObjectCore::AfterFirstInsert()
{
}

void TRoadObjectCore::Set(const char *name, const QVariant &value)
{
    data.Properties.insert(QString::fromLatin1(name), value);
}

double TRoadObjectCore::Number(const char *name) const
{
    return NumberProperty(data.Properties, QString::fromLatin1(name));
}

int TRoadObjectCore::Integer(const char *name) const
{
    return IntegerProperty(data.Properties, QString::fromLatin1(name));
}

QString TRoadObjectCore::Text(const char *name) const
{
    return TextProperty(data.Properties, QString::fromLatin1(name));
}

// Class and subtype split the kind between them: a Point with number 7 has class 7 and subtype 1,
// an Object with number 7 has class 1 and subtype 7.
int TRoadObjectCore::ObjectClass() const
{
    switch (data.Creation) {
    case TCreation::Object:
        return 1;
    case TCreation::Realty:
        return 3;
    case TCreation::Point:
        break;
    }
    return data.Number;
}

int TRoadObjectCore::Subtype() const
{
    return data.Creation == TCreation::Point ? 1 : data.Number;
}

QString TRoadObjectCore::PointText() const
{
    return QStringLiteral("%1, %2 км").arg(context.Caption, KmText(StartKm()));
}

QString TRoadObjectCore::RangeText() const
{
    return QStringLiteral("%1, %2 - %3 км").arg(context.Caption, KmText(StartKm()), KmText(EndKm()));
}

void TRoadObjectCore::AddAxisPoint(const TAxisPoint &point)
{
    // The row goes in first, so a failed insert leaves the list in memory unchanged. With three
    // points present the new one gets seq 3, the same index WriteRows would give it.
    if (data.Key != 0)
        InsertAxisPoint(*context.Store, data.Key, int(data.AxisPoints.size()), point);
    data.AxisPoints.push_back(point);
}

void TRoadObjectCore::AddItem(const QString &kind, int keyValue, const QString &text)
{
    const TObjectItem item{kind, keyValue, text};
    if (data.Key != 0)
        InsertItem(*context.Store, data.Key, int(data.Items.size()), item);
    data.Items.push_back(item);
}

TOwnerKey TRoadObjectCore::AsOwner()
{
    // The capture is weak because the object holds its events and they hold this function; a
    // strong one would form a cycle that is never freed.
    return [object = weak_from_this()] {
        auto owner = object.lock();
        if (!owner)
            throw ERoadInfoError(QStringLiteral("Объект записи больше не существует"));
        return owner->EnsureSaved();
    };
}

std::shared_ptr<IRoadDocument> TRoadObjectCore::NewDocument()
{
    return MakeRoadDocument(context.Store, AsOwner());
}

std::shared_ptr<IRoadEvent> TRoadObjectCore::NewEvent()
{
    auto event = MakeRoadEvent(context.Store, AsOwner());
    // An unloaded list stays unloaded, and the first count then reads the events from their stored
    // rows.
    if (events)
        events->push_back(event);
    return event;
}

void TRoadObjectCore::RefreshEventList()
{
    std::vector<std::shared_ptr<IRoadEvent>> loaded;
    // An object with key 0 gets an empty list. Events added but not yet saved drop out, and the
    // stored ones become new objects.
    for (TStoredRecord &record : LoadRecords(*context.Store, data.Key, RecordKind::Event))
        loaded.push_back(MakeRoadEvent(context.Store, AsOwner(), std::move(record)));
    events = std::move(loaded);
}

int TRoadObjectCore::EventCount()
{
    if (!events)
        RefreshEventList();
    return int(events->size());
}

std::shared_ptr<IRoadEvent> TRoadObjectCore::EventAt(int index)
{
    // EventCount loads the list when needed, so events is set by the time it is dereferenced.
    if (index < 0 || index >= EventCount())
        throw ERoadInfoError(QStringLiteral("У объекта нет события с номером %1 (событий: %2)").arg(index).arg(EventCount()));
    return (*events)[std::size_t(index)];
}
