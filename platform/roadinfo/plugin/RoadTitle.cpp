/*
 * Keeps a title's row in rd_title and the lists of road objects under it. A list belongs to a
 * creation and a number; List fills it through Load at first use, and the counting, finding and
 * creating methods then share the objects it holds. Key 0 marks a title or an object without a
 * row. The road's bounds come from a query instead, so they follow the stored rows and not the
 * lists.
 */
#include "platform/roadinfo/plugin/RoadTitle.h"

#include "platform/roadinfo/RoadInfoError.h"
#include "platform/roadinfo/plugin/ObjectKinds.h"
#include "platform/roadinfo/plugin/TargetStore.h"

#include <algorithm>
#include <climits>

namespace {

// The genitive that completes NewObject's message: Point with number 5 gives "Неизвестный тип
// точечного объекта: 5".
QString CreationName(TCreation creation)
{
    switch (creation) {
    case TCreation::Object:
        return QStringLiteral("объекта");
    case TCreation::Point:
        return QStringLiteral("точечного объекта");
    case TCreation::Realty:
        return QStringLiteral("объекта недвижимости");
    }
    return QString();
}

// The condition and values that select the rows of one list's objects.
const char *const listCondition = "o.title_key = ? AND o.created_by = ? AND o.type_number = ?";

// An unsaved object has key 0, which would sort before the stored ones; INT_MAX puts it after
// them.
int SortKey(const std::shared_ptr<TRoadObjectCore> &object)
{
    const int key = object->Data().Key;
    return key == 0 ? INT_MAX : key;
}

} // namespace

// The result shares ownership with the argument and is null when the concrete object does not
// implement IRoadObject.
std::shared_ptr<IRoadObject> AsRoadObject(const std::shared_ptr<TRoadObjectCore> &object)
{
    return std::dynamic_pointer_cast<IRoadObject>(object);
}

TRoadTitle::TRoadTitle(std::shared_ptr<TTargetStore> store, TTitleData data)
    : store(std::move(store)), data(std::move(data))
{
}

void TRoadTitle::Save()
{
    const QStringList columns{QStringLiteral("name"), QStringLiteral("status_key"), QStringLiteral("cipher"),
                              QStringLiteral("description")};
    const QVector<QVariant> values{data.Name, data.StatusKey, data.Cipher, data.Description};
    if (data.Key == 0) {
        // The key is set only once Insert has returned, so after an exception the title still
        // counts as new and the next Save inserts again.
        data.Key = store->Insert(QStringLiteral("rd_title"), QStringLiteral("id"), columns, values);
        savedHere = true;
        return;
    }
    store->Execute(QStringLiteral("UPDATE rd_title SET name = ?, status_key = ?, cipher = ?, description = ? WHERE id = ?"),
                   values + QVector<QVariant>{data.Key});
}

// Changed fields of a title that already has a key are not written here; that takes a Save.
int TRoadTitle::EnsureSaved()
{
    if (data.Key == 0)
        Save();
    return data.Key;
}

// Takes four queries however long the list is: properties, axis points and items are gathered by
// object key first, then joined to the rows of rd_object. An unsaved title or an unknown kind
// gives an empty list.
TRoadTitle::ObjectList TRoadTitle::Load(TCreation creation, int number)
{
    ObjectList loaded;
    if (data.Key == 0)
        return loaded;
    const TKindEntry *kind = FindKind(creation, number);
    if (!kind)
        return loaded;
    // In the order of the markers in listCondition. The creation is stored as its number, so
    // renumbering TCreation would detach the objects already stored.
    const QVector<QVariant> values{data.Key, int(creation), number};
    const QString from = QStringLiteral(" JOIN rd_object o ON o.id = %1 WHERE ") + QString::fromLatin1(listCondition);
    std::map<int, TProperties> properties = ReadProperties(
        *store, QStringLiteral("SELECT p.object_key, p.prop_name, p.num_value, p.text_value FROM rd_object_prop p") +
                    from.arg(QStringLiteral("p.object_key")), values);
    // Rows of different segments come mixed, ordered by seq; appending each to its own segment's
    // vector keeps the order within it.
    std::map<int, std::vector<TAxisPoint>> axisPoints;
    for (const QVector<QVariant> &row : store->Select(QStringLiteral("SELECT a.segment_key, a.km, a.longitude, a.latitude, a.height "
                                                                     "FROM rd_axis_point a") +
                                                          from.arg(QStringLiteral("a.segment_key")) + QStringLiteral(" ORDER BY a.seq"),
                                                      values).Rows)
        axisPoints[row[0].toInt()].push_back({row[1].toDouble(), row[2].toDouble(), row[3].toDouble(), row[4].toDouble()});
    std::map<int, std::vector<TObjectItem>> items;
    for (const QVector<QVariant> &row : store->Select(QStringLiteral("SELECT i.object_key, i.item_kind, i.key_value, i.text_value "
                                                                     "FROM rd_object_item i") +
                                                          from.arg(QStringLiteral("i.object_key")) + QStringLiteral(" ORDER BY i.seq"),
                                                      values).Rows)
        items[row[0].toInt()].push_back({row[1].toString(), row[2].toInt(), row[3].toString()});

    // The lists own the objects, so the objects are handed a weak reference back: a strong one
    // would make a ring that keeps both alive.
    const auto self = weak_from_this();
    for (const QVector<QVariant> &row : store->Select(QStringLiteral("SELECT o.id, o.km, o.end_km FROM rd_object o WHERE ") +
                                                          QString::fromLatin1(listCondition) + QStringLiteral(" ORDER BY o.id"),
                                                      values).Rows) {
        TObjectData object;
        object.Key = row[0].toInt();
        object.Creation = creation;
        object.Number = number;
        object.Km = row[1].toDouble();
        if (!row[2].isNull())
            object.EndKm = row[2].toDouble();
        // The index operator gives an object without rows in these maps an empty entry.
        object.Properties = properties[object.Key];
        object.AxisPoints = axisPoints[object.Key];
        object.Items = items[object.Key];
        loaded.push_back(kind->Make({store, self, QString::fromUtf8(kind->Caption)}, std::move(object)));
    }
    return loaded;
}

// The reference stays valid while other lists are added, since std::map does not move its
// elements. An empty list is kept as well and not read again.
TRoadTitle::ObjectList &TRoadTitle::List(TCreation creation, int number)
{
    const ListKey key{creation, number};
    auto found = lists.find(key);
    if (found == lists.end())
        found = lists.emplace(key, savedHere ? ObjectList{} : Load(creation, number)).first;
    return found->second;
}

// Sorts a copy. Starts 2.0 (key 7), 1.5 (new) and 1.5 (key 9) come out as key 9, the new one, key
// 7; new objects with equal starts keep their order of creation.
TRoadTitle::ObjectList TRoadTitle::Sorted(int type)
{
    ObjectList sorted = List(TCreation::Object, type);
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) {
        if (a->StartKm() != b->StartKm())
            return a->StartKm() < b->StartKm();
        return SortKey(a) < SortKey(b);
    });
    return sorted;
}

// Unsaved objects leave the list, and objects handed out earlier are no longer the ones it holds.
void TRoadTitle::RefreshObjects(int type)
{
    lists[{TCreation::Object, type}] = Load(TCreation::Object, type);
}

int TRoadTitle::GetObjectCount(int type)
{
    return int(List(TCreation::Object, type).size());
}

// The index counts from 0 in Sorted's order, so a new object or a changed start can shift it.
std::shared_ptr<IRoadObject> TRoadTitle::GetObject(int type, int index)
{
    const ObjectList sorted = Sorted(type);
    if (index < 0 || index >= int(sorted.size()))
        throw ERoadInfoError(QStringLiteral("В титуле нет объекта типа %1 с номером %2 (объектов: %3)")
                                 .arg(type).arg(index).arg(sorted.size()));
    return AsRoadObject(sorted[std::size_t(index)]);
}

std::shared_ptr<TRoadObjectCore> TRoadTitle::NewObject(TCreation creation, int number)
{
    const TKindEntry *kind = FindKind(creation, number);
    if (!kind)
        throw ERoadInfoError(QStringLiteral("Неизвестный тип %1: %2").arg(CreationName(creation)).arg(number));
    TObjectData object;
    object.Creation = creation;
    object.Number = number;
    auto created = kind->Make({store, weak_from_this(), QString::fromUtf8(kind->Caption)}, std::move(object));
    // At the list's first use this reads the database; the new object has no row yet, so it does
    // not appear twice.
    List(creation, number).push_back(created);
    return created;
}

void TRoadTitle::Forget(const TRoadObjectCore *object)
{
    for (auto &[key, list] : lists)
        std::erase_if(list, [object](const auto &held) { return held.get() == object; });
}

std::shared_ptr<IRoadObject> TRoadTitle::CreateObject(int type)
{
    return AsRoadObject(NewObject(TCreation::Object, type));
}

// Points have lists of their own: GetObjectCount(3) does not count a point of kind 3.
std::shared_ptr<IRoadObject> TRoadTitle::CreatePoint(int kind)
{
    return AsRoadObject(NewObject(TCreation::Point, kind));
}

std::shared_ptr<IRoadObject> TRoadTitle::CreateRealty(int subtype)
{
    return AsRoadObject(NewObject(TCreation::Realty, subtype));
}

// Both ends are inclusive and the latest start wins: with 0 to 5 and 5 to 9, km 5 gives the
// second. Equal starts go to the lower key.
std::shared_ptr<IRoadObject> TRoadTitle::FindObjectAt(int type, double km, int, int)
{
    std::shared_ptr<TRoadObjectCore> best;
    for (const auto &object : List(TCreation::Object, type)) {
        if (object->StartKm() > km || object->EndKm() < km)
            continue;
        // Driveways run from 0 in their own coordinate: only road segments lie along the road.
        if (type == 10 && IntegerProperty(object->Data().Properties, QStringLiteral("Kind")) != 1)
            continue;
        if (!best || object->StartKm() > best->StartKm() ||
            (object->StartKm() == best->StartKm() && SortKey(object) < SortKey(best)))
            best = object;
    }
    return best ? AsRoadObject(best) : nullptr;
}

std::shared_ptr<IRoadObject> TRoadTitle::FindObjectByKey(int type, int key)
{
    for (const auto &object : List(TCreation::Object, type)) {
        if (object->Data().Key == key && key != 0)
            return AsRoadObject(object);
    }
    return nullptr;
}

// The aggregate and the column become part of the SQL text, so they have to be literals from the
// code.
double TRoadTitle::SegmentBound(const char *aggregate, const char *column)
{
    if (data.Key == 0)
        return 0;
    const FetchedResult result = store->Select(
        QStringLiteral("SELECT %1(o.%2) FROM rd_object o JOIN rd_object_prop p ON p.object_key = o.id "
                       "WHERE o.title_key = ? AND o.created_by = ? AND o.type_number = 10 "
                       "AND p.prop_name = 'Kind' AND p.num_value = 1")
            .arg(QLatin1String(aggregate), QLatin1String(column)),
        {data.Key, int(TCreation::Object)});
    return result.Rows.empty() ? 0 : result.Rows.front().front().toDouble();
}

double TRoadTitle::GetStartKm()
{
    return SegmentBound("MIN", "km");
}

double TRoadTitle::GetEndKm()
{
    return SegmentBound("MAX", "end_km");
}
