#pragma once

#include "platform/roadinfo/RoadObjectKinds.h"
#include "platform/roadinfo/plugin/Properties.h"
#include "platform/roadinfo/plugin/RoadRecords.h"

#include <optional>
#include <vector>

class TTargetStore;
class TRoadTitle;

// The creation call that made an object; with its number it names the object's kind.
enum class TCreation { Object = 1, Point = 2, Realty = 3 };

struct TAxisPoint
{
    double Km = 0;
    double Longitude = 0;
    double Latitude = 0;
    double Height = 0;
};

// An entry of an object's simple lists (shoulder layers, facilities), saved with the object.
struct TObjectItem
{
    QString Kind;
    int KeyValue = 0;
    QString Text;
};

// What an object stores: a row of rd_object (creation, number, start, end), its properties,
// its axis points and list entries.
struct TObjectData
{
    int Key = 0;
    TCreation Creation = TCreation::Object;
    int Number = 0;
    double Km = 0;
    std::optional<double> EndKm;
    TProperties Properties;
    std::vector<TAxisPoint> AxisPoints;
    std::vector<TObjectItem> Items;
};

struct TObjectContext
{
    std::shared_ptr<TTargetStore> Store;
    std::weak_ptr<TRoadTitle> Title;
    // The kind's name in texts for people ("Ограждение").
    QString Caption;
};

// The state and the storage of every road object; the kind classes add their setters over
// it (RoadObjectImpl.h).
class TRoadObjectCore : public std::enable_shared_from_this<TRoadObjectCore>
{
public:
    TRoadObjectCore(TObjectContext context, TObjectData data);
    virtual ~TRoadObjectCore();

    TObjectData &Data() { return data; }
    double StartKm() const { return data.Km; }
    // The start when no end was set.
    double EndKm() const { return data.EndKm.value_or(data.Km); }

    // Saves in a transaction of its own; on failure the object is as before.
    void SaveObject();
    int EnsureSaved();
    // Writes the object's rows inside the caller's transaction.
    void WriteRows(int titleKey);

protected:
    virtual void BeforeWrite(int titleKey);
    virtual void AfterFirstInsert();

    void Set(const char *name, const QVariant &value);
    double Number(const char *name) const;
    int Integer(const char *name) const;
    QString Text(const char *name) const;

    int ObjectClass() const;
    int Subtype() const;
    // "<kind>, 1.250 км" and "<kind>, 1.250 - 2.000 км".
    QString PointText() const;
    QString RangeText() const;

    // Axis points and list entries of a saved object are written at once, those of a new
    // object with its first Save.
    void AddAxisPoint(const TAxisPoint &point);
    void AddItem(const QString &kind, int keyValue, const QString &text);

    std::shared_ptr<IRoadDocument> NewDocument();
    std::shared_ptr<IRoadEvent> NewEvent();
    void RefreshEventList();
    int EventCount();
    std::shared_ptr<IRoadEvent> EventAt(int index);
    // The owner function of this object's records: saves the object when it is new.
    TOwnerKey AsOwner();
    std::shared_ptr<TRoadTitle> Title() const;
    int TitleKey() const;

    TObjectContext context;
    TObjectData data;

private:
    std::optional<std::vector<std::shared_ptr<IRoadEvent>>> events;
};
