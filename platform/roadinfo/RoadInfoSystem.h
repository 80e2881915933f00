#pragma once

#include "platform/roadinfo/RoadObjectKinds.h"

// The road information system: the entry object (CreateComObject<IRoadInfoSystem> with
// CLSID_RoadInfoSystem) holds the connection settings and gives the titles; a title makes,
// finds and lists its road objects. Every failing operation raises ERoadInfoError
// (RoadInfoError.h).
//
// Which creation call makes which kind:
//   CreateObject(type): 1 IRoadServiceSegment, 2 IRoadDistrictSegment, 3 IRoadWorkSite,
//     4 IRoadCategorySegment, 5 IRoadSettlementSegment, 6 IRoadEdgeSegment,
//     7 IRoadDrainageSegment, 8 IRoadFenceSegment, 10 IRoadInternodalSegment,
//     11 IRoadDrivewaySegment, 12 IRoadCoverSegment, 14 IRoadAccelLine,
//     15 IRoadSnowProtection, 17 IRoadPavement, 19 IRoadProblemSegment,
//     21 IRoadLightingSegment, 44 IRoadGreenLine, 47 IRoadAuxiliaryLane,
//     49 IRoadCurveRadiusSegment.
//   CreatePoint(kind): 4 IRoadSign, 5 IRoadWaterPipe, 8 IRoadRailWayCrossing,
//     24 IRoadSemaphore, 25 IRoadUtilityObject.
//   CreateRealty(subtype): 1 IRoadServiceFacility, 2 IRoadBusstop, 3, 4, 6-14 IRoadRealty.
// The object types that the title operations take are those of CreateObject.

inline constexpr TCLSID CLSID_RoadInfoSystem = GUIDLiteral("{701DCE56-4B17-4E0E-8A42-B7D3C8A89889}");

class IRoadTitle : public virtual IInterface
{
public:
    ROAD_INTERFACE(IRoadTitle, "{D52DF82E-E364-425D-BCB2-DB6BE7F2FF16}");
    // 0 until the first Save.
    virtual int GetKey() = 0;
    virtual QString GetName() = 0;
    virtual void SetName(const QString &name) = 0;
    virtual void SetStatus(int statusKey) = 0;
    virtual void SetCipher(const QString &cipher) = 0;
    virtual void SetDescription(const QString &description) = 0;
    virtual void Save() = 0;

    // The objects of a type are loaded at their first use; RefreshObjects reloads them and
    // drops the unsaved ones. Within one load a key always gives the same object.
    virtual void RefreshObjects(int type) = 0;
    virtual int GetObjectCount(int type) = 0;
    // Index order is along the road: by start, then by key.
    virtual std::shared_ptr<IRoadObject> GetObject(int type, int index) = 0;
    // A new, unsaved object of the kind; an unknown type, kind or subtype raises.
    virtual std::shared_ptr<IRoadObject> CreateObject(int type) = 0;
    virtual std::shared_ptr<IRoadObject> CreatePoint(int kind) = 0;
    virtual std::shared_ptr<IRoadObject> CreateRealty(int subtype) = 0;
    // The object of the type whose start <= km <= end with the greatest start (ties: the
    // lowest key), or null. For type 10 only segments of kind 1 count. Modes 0 and 1 search
    // alike; the last argument is not used.
    virtual std::shared_ptr<IRoadObject> FindObjectAt(int type, double km, int mode,
                                                      int reserved = 0) = 0;
    // Null when the title has no such object.
    virtual std::shared_ptr<IRoadObject> FindObjectByKey(int type, int key) = 0;
    // The least start and the greatest end of the saved segments of type 10 and kind 1
    // (0 and 0 without any).
    virtual double GetStartKm() = 0;
    virtual double GetEndKm() = 0;
};

class IRoadInfoSystem : public virtual IInterface
{
public:
    ROAD_INTERFACE(IRoadInfoSystem, "{57E00E92-3085-4151-86ED-02F5D958CEF2}");
    virtual void SetApplicationHandle(quintptr handle) = 0;
    // The last string assigned, else the default SQLite file in the user's data folder.
    virtual QString QueryConnectionString() = 0;
    // The connection opens at the first operation that needs the database; these settings
    // apply to the next connection. The access key must be the system's (AccessKey.h).
    virtual void AssignConnectionString(const QString &connectionString) = 0;
    virtual void SetUserName(const QString &userName) = 0;
    virtual void SetPassword(const QString &accessKey, const QString &password) = 0;
    virtual void SetDatabaseName(const QString &databaseName) = 0;
    virtual void SetServerName(const QString &serverName) = 0;

    // Titles by name.
    virtual void RefreshTitles() = 0;
    virtual int GetTitleCount() = 0;
    virtual std::shared_ptr<IRoadTitle> GetTitle(int index) = 0;
    // Null for an unknown key.
    virtual std::shared_ptr<IRoadTitle> OpenTitle(int key) = 0;
    virtual std::shared_ptr<IRoadTitle> CreateTitle() = 0;
};

// Saves grouped under one commit, which the entry object also offers: on a database server
// every commit waits for the server's disk, so a caller that saves many objects in one step
// commits them together. Within a group every Save stays all or nothing on its own (a failed
// one undoes only itself), and objects read through the system see the group's saves. Until
// the commit, a connection that goes away takes the group's saves with it: the later
// statements of the group and its commit raise that loss. On SQLite, whose file the import's
// own connection writes too, every Save still commits at once.
class IRoadInfoSaveGroup : public virtual IInterface
{
public:
    ROAD_INTERFACE(IRoadInfoSaveGroup, "{0B6C3E52-5A8E-4D2B-9C61-3F0E7D4A8B19}");
    // The saves from here on wait for CommitSaveGroup; groups do not nest.
    virtual void BeginSaveGroup() = 0;
    // Makes the group's saves lasting; the group ends, also when the commit raises.
    virtual void CommitSaveGroup() = 0;
};

// A test aid the entry object also offers: the saved state of a title as text, for golden
// comparisons. Lines: the title, then its objects by creation call, number, start and key,
// each with every property by its setter's name and its children indented below it.
class IRoadInfoDump : public virtual IInterface
{
public:
    ROAD_INTERFACE(IRoadInfoDump, "{F4AFC617-78F0-49D2-A7C3-810DD9331FD8}");
    virtual QString DumpTitle(int key) = 0;
};
