#pragma once

#include "platform/roadinfo/RoadInfoSystem.h"
#include "platform/roadinfo/plugin/RoadObjectCore.h"

#include <map>

class TTargetStore;

struct TTitleData
{
    int Key = 0;
    QString Name;
    int StatusKey = 0;
    QString Cipher;
    QString Description;
};

// A title and the objects it has loaded, one list per kind, each loaded at its first use.
class TRoadTitle : public IRoadTitle, public std::enable_shared_from_this<TRoadTitle>
{
public:
    TRoadTitle(std::shared_ptr<TTargetStore> store, TTitleData data);

    int GetKey() override { return data.Key; }
    QString GetName() override { return data.Name; }
    void SetName(const QString &name) override { data.Name = name; }
    void SetStatus(int statusKey) override { data.StatusKey = statusKey; }
    void SetCipher(const QString &cipher) override { data.Cipher = cipher; }
    void SetDescription(const QString &description) override { data.Description = description; }
    void Save() override;

    void RefreshObjects(int type) override;
    int GetObjectCount(int type) override;
    std::shared_ptr<IRoadObject> GetObject(int type, int index) override;
    std::shared_ptr<IRoadObject> CreateObject(int type) override;
    std::shared_ptr<IRoadObject> CreatePoint(int kind) override;
    std::shared_ptr<IRoadObject> CreateRealty(int subtype) override;
    std::shared_ptr<IRoadObject> FindObjectAt(int type, double km, int mode, int reserved) override;
    std::shared_ptr<IRoadObject> FindObjectByKey(int type, int key) override;
    double GetStartKm() override;
    double GetEndKm() override;

    // The key, saving the title when it is new.
    int EnsureSaved();
    // A new, unsaved object of the kind, held in its list; an unknown kind raises.
    std::shared_ptr<TRoadObjectCore> NewObject(TCreation creation, int number);
    // Drops an unsaved object from its list.
    void Forget(const TRoadObjectCore *object);

private:
    using ListKey = std::pair<TCreation, int>;
    using ObjectList = std::vector<std::shared_ptr<TRoadObjectCore>>;

    ObjectList &List(TCreation creation, int number);
    ObjectList Load(TCreation creation, int number);
    // The list of a CreateObject type along the road: by start, then by key (new ones last).
    ObjectList Sorted(int type);
    double SegmentBound(const char *aggregate, const char *column);

    std::shared_ptr<TTargetStore> store;
    TTitleData data;
    std::map<ListKey, ObjectList> lists;
    // Whether this title was first saved here: its stored objects are then those made through
    // it, so its lists start empty without reading the database. Objects that another opening
    // of the same title adds show after RefreshObjects, as for a list read before they came.
    bool savedHere = false;
};

std::shared_ptr<IRoadObject> AsRoadObject(const std::shared_ptr<TRoadObjectCore> &object);
