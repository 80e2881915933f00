/*
 * Declares the abstract interfaces through which the import fills in road objects. A caller gets
 * an object from one of the title's creation calls, reaches the interface of its kind, calls the
 * setters and then saves. Child records come from their parent object, and they differ in how they
 * persist: shoulder layers go with the parent's Save, while lighting poles and culvert sections
 * have a Save of their own. The bases are virtual, so a class that combines several interfaces
 * holds one shared base, and a pointer to a base cannot be cast down with static_cast. Many
 * properties have a setter but no getter here, so a caller that needs such a value later must keep
 * it.
 */
#pragma once

#include "platform/roadinfo/RoadObjects.h"

// The kinds of road objects, each with the operations the import calls on it, and the
// child records some kinds hold (shoulder layers, culvert sections, lighting poles).
// Which creation call makes which kind: see RoadInfoSystem.h.

// Type 10: a segment between intersections (kind 1) or a driveway (kind 2).
class IRoadInternodalSegment : public virtual IRoadSegment
{
public:
    // The GUID identifies the interface, so it stays fixed while the interface lives, and a new
    // interface copied from this one needs its own.
    ROAD_INTERFACE(IRoadInternodalSegment, "{1C0A1A41-A4C9-4524-8A03-86646B6D1571}");
    // The end becomes start + length.
    virtual void SetLength(double km) = 0;
    // The two names also make up GetSegmentName: "A" and "B" give "A - B".
    virtual void SetStartName(const QString &name) = 0;
    virtual void SetEndName(const QString &name) = 0;
    // The kind decides whether the title counts the segment: its FindObjectAt for type 10,
    // GetStartKm and GetEndKm look at kind 1 and pass over driveways.
    virtual void SetKind(int kind) = 0;
    // Nodes join segments: the first Save gives a segment without nodes new ones.
    virtual int GetStartNodeKey() = 0;
    // To join an existing node, set it before the first Save, which would otherwise make new
    // nodes.
    virtual void SetStartNodeKey(int key) = 0;
    // The end node has no setter here. Segments are chained forwards: save one, read this key and
    // give it to the next one's SetStartNodeKey.
    virtual int GetEndNodeKey() = 0;
    // "<start name> - <end name>"
    virtual QString GetSegmentName() = 0;
    // Ends this segment at km (end name = name, a new end node) and gives the new part from
    // km to the old end (start name = name; kind, side, end name and end node of the old
    // part). Both parts are saved at once.
    virtual std::shared_ptr<IRoadInternodalSegment> SplitAt(double km, const QString &name) = 0;
    // Longitude comes before latitude. All four arguments are double, so the compiler does not
    // notice a swapped pair.
    virtual void AddAxisPoint(double km, double longitude, double latitude, double height) = 0;
    // The parameter is in km, like the positions on the road; side and angle are set by separate
    // calls.
    virtual void SetJunctionKm(double km) = 0;
    virtual void SetJunctionSide(int side) = 0;
    virtual void SetJunctionAngle(double angle) = 0;
};

// Type 3.
class IRoadWorkSite : public virtual IRoadSegment
{
public:
    // The start and end dates are apart from the segment's start and end on the road, which are km
    // positions.
    ROAD_INTERFACE(IRoadWorkSite, "{F492656D-012B-4B57-89EF-6670FA9ADCF5}");
    // "код <code>"
    virtual QString GetSecondText() = 0;
    virtual double GetStartDate() = 0;
    // Dates travel as plain double, so the caller converts its own date type first and nothing in
    // the signature tells a date from a km value.
    virtual void SetStartDate(double date) = 0;
    virtual double GetEndDate() = 0;
    virtual void SetEndDate(double date) = 0;
    // This is the number that GetSecondText shows: code 5 gives "код 5".
    virtual void SetCode(int code) = 0;
};

// Type 4.
class IRoadCategorySegment : public virtual IRoadSegment
{
public:
    ROAD_INTERFACE(IRoadCategorySegment, "{85349814-AB8A-4FBC-8600-B8529AA25D87}");
    // Takes a key, not the category's number or name; an int of another meaning would compile just
    // as well.
    virtual void SetCategoryKey(int key) = 0;
};

// Type 2.
class IRoadDistrictSegment : public virtual IRoadSegment
{
public:
    ROAD_INTERFACE(IRoadDistrictSegment, "{0A317A76-C192-4B91-964A-D84B5A84BB29}");
    virtual void SetDistrictKey(int key) = 0;
};

// Type 5.
class IRoadSettlementSegment : public virtual IRoadSegment
{
public:
    ROAD_INTERFACE(IRoadSettlementSegment, "{00228434-036F-47F4-B3D2-0D42BA363A53}");
    virtual void SetSettlementKey(int key) = 0;
};

// Type 1.
class IRoadServiceSegment : public virtual IRoadSegment
{
public:
    ROAD_INTERFACE(IRoadServiceSegment, "{CA74FAAC-AEC4-4682-ADF1-0D6FD90E7882}");
    // The secondary organization is declared before the primary one, and both take an int, so
    // check which setter a key goes to.
    virtual void SetSecondaryOrganizationKey(int key) = 0;
    virtual void SetPrimaryOrganizationKey(int key) = 0;
};

// Type 11: a driveway's carriageway and carriageway widths.
class IRoadDrivewaySegment : public virtual IRoadSegment
{
public:
    ROAD_INTERFACE(IRoadDrivewaySegment, "{9E5E9E9E-73C8-4499-85BC-0DD819492489}");
    virtual double GetWidth() = 0;
    // Metres, while positions along the road are in km: a carriageway of seven and a half metres
    // is 7.5, not 0.0075.
    virtual void SetWidth(double metres) = 0;
    virtual int GetCoverTypeKey() = 0;
    virtual void SetCoverTypeKey(int key) = 0;
};

// Type 12.
class IRoadCoverSegment : public virtual IRoadSegment
{
public:
    ROAD_INTERFACE(IRoadCoverSegment, "{67AC458B-0AC7-4AA2-8263-0A6C9FAC2AD9}");
    // This pair also appears in the driveway interface, but as a separate declaration: the two
    // share no cover base, so code for both needs a branch for each.
    virtual int GetCoverTypeKey() = 0;
    virtual void SetCoverTypeKey(int key) = 0;
    // "Описание" of the key in "Справочник_типов_покрытия"; empty for an unknown key.
    virtual QString GetCoverTypeName() = 0;
};

// The layers of a shoulder; they persist with the shoulder's Save.
class IRoadEdgeLayers : public virtual IInterface
{
public:
    ROAD_INTERFACE(IRoadEdgeLayers, "{BEB7B0C2-696C-4B22-8FA5-D805E93DCDBD}");
    // Call it once per layer and before the shoulder's Save, since there is no Save here. The
    // interface can neither list nor remove layers.
    virtual void Add(int key, const QString &text) = 0;
};

// Type 6.
class IRoadEdgeSegment : public virtual IRoadSegment
{
public:
    ROAD_INTERFACE(IRoadEdgeSegment, "{70C49E68-96DE-43B2-B83E-C03402018908}");
    // The way to add layers: take this object, call Add on it, then save the shoulder itself.
    virtual std::shared_ptr<IRoadEdgeLayers> GetLayers() = 0;
    virtual void SetWidth(double metres) = 0;
};

// Type 8.
class IRoadFenceSegment : public virtual IRoadSegment
{
public:
    ROAD_INTERFACE(IRoadFenceSegment, "{169727A0-FF2C-4B0F-BAE2-D084D9F88340}");
    virtual void SetMaterialKey(int key) = 0;
    virtual void SetConstructionKey(int key) = 0;
    virtual void SetGroupKey(int key) = 0;
    // The parameter names no unit, unlike the km of IRoadInternodalSegment and the metres of
    // IRoadUtilityObject, whose methods have the same name. Do not carry a value over between them
    // unconverted.
    virtual void SetLength(double length) = 0;
    virtual void SetPostCount(int count) = 0;
};

// One pole of a lighting segment, obtained from IRoadLightingSegment::AddPole. Its Save is its
// own, so call it after the pole's setters, unlike shoulder layers, which wait for their parent.
class IRoadLightingPole : public virtual IInterface
{
public:
    ROAD_INTERFACE(IRoadLightingPole, "{8FBAC839-D718-4B8F-B2DB-17E2B93DB638}");
    virtual void SetKm(double km) = 0;
    virtual void SetOffset(double offset) = 0;
    virtual void SetNumber(const QString &number) = 0;
    virtual void SetPoleTypeKey(int key) = 0;
    virtual void Save() = 0;
};

// Type 21.
class IRoadLightingSegment : public virtual IRoadSegment
{
public:
    ROAD_INTERFACE(IRoadLightingSegment, "{9AB42BA3-7990-4598-810E-97EDE403A13E}");
    virtual void SetLightingKind(int kind) = 0;
    // Each call is for one more pole; keep the returned pointer, because this interface has no way
    // to list the poles again.
    virtual std::shared_ptr<IRoadLightingPole> AddPole() = 0;
};

// Type 17.
class IRoadPavement : public virtual IRoadSegment
{
public:
    ROAD_INTERFACE(IRoadPavement, "{541612A9-D42E-4C90-8D53-BD1A8F6913B7}");
    virtual void SetWidth(double width) = 0;
    virtual void SetCoverTypeKey(int key) = 0;
    // A number apart from the creation type 17, which says only that the object is a pavement.
    virtual void SetKind(int kind) = 0;
};

// Type 44.
class IRoadGreenLine : public virtual IRoadSegment
{
public:
    ROAD_INTERFACE(IRoadGreenLine, "{9ACB4970-E48D-4724-93BA-4D936DB6758C}");
    virtual void SetLawnTypeKey(int key) = 0;
    // Square metres, while the lengths below are in km, so the area cannot be compared with them
    // without converting.
    virtual void SetArea(double squareMetres) = 0;
    // The four row setters cover separate bands: 350 metres planted in four rows go to
    // SetLength4To5Rows as 0.35. A single row has no setter here.
    virtual void SetLength2To3Rows(double km) = 0;
    virtual void SetLength4To5Rows(double km) = 0;
    virtual void SetLength6To7Rows(double km) = 0;
    virtual void SetLength8OrMoreRows(double km) = 0;
    virtual void SetDecorativeLength(double km) = 0;
};

// Type 19.
class IRoadProblemSegment : public virtual IRoadSegment
{
public:
    ROAD_INTERFACE(IRoadProblemSegment, "{344ADBB2-FAD8-462C-ACA8-E45851BD26E5}");
    virtual void SetProblemTypeKey(int key) = 0;
};

// Type 15.
class IRoadSnowProtection : public virtual IRoadSegment
{
public:
    ROAD_INTERFACE(IRoadSnowProtection, "{0C40FC8B-B509-4310-90AC-77233355C437}");
    virtual void SetTypeKey(int key) = 0;
    // A plain count, while SetTypeKey takes a key; both are int and easy to mix up.
    virtual void SetRowCount(int count) = 0;
};

// Type 7.
class IRoadDrainageSegment : public virtual IRoadSegment
{
public:
    ROAD_INTERFACE(IRoadDrainageSegment, "{A7AFEDA2-9A76-4F75-92C1-FD951F039E12}");
    // Structure and reinforcement are two separate keys, and neither can be read back through this
    // interface.
    virtual void SetStructureKey(int key) = 0;
    virtual void SetReinforcementTypeKey(int key) = 0;
};

// Type 14.
class IRoadAccelLine : public virtual IRoadSegment
{
public:
    ROAD_INTERFACE(IRoadAccelLine, "{5F46FFF4-D34D-4E14-A937-73D5A018161A}");
    virtual double GetWidth() = 0;
    virtual void SetWidth(double width) = 0;
    virtual void SetCoverTypeKey(int key) = 0;
    // The two partial areas can be read back, so a caller can add to them in several steps.
    // SetArea has no getter, and nothing here says it follows from the two parts, so pass it
    // explicitly.
    virtual double GetAccelerationArea() = 0;
    virtual void SetAccelerationArea(double area) = 0;
    virtual double GetDecelerationArea() = 0;
    virtual void SetDecelerationArea(double area) = 0;
    virtual void SetArea(double area) = 0;
};

// Type 47.
class IRoadAuxiliaryLane : public virtual IRoadSegment
{
public:
    ROAD_INTERFACE(IRoadAuxiliaryLane, "{D9A3C845-54EB-4321-B5B3-6C27A2021CE8}");
    virtual void SetCoverTypeKey(int key) = 0;
    // The same signature as in IRoadAccelLine, but without partial areas and without a width.
    virtual void SetArea(double area) = 0;
};

// Type 49.
class IRoadCurveRadiusSegment : public virtual IRoadSegment
{
public:
    ROAD_INTERFACE(IRoadCurveRadiusSegment, "{BC347BEF-1D21-4054-9303-44BF4D54463D}");
    // The direction of the curve is not given here but by the sign of SetAngle: -15 and 15 are the
    // same bend to the left and to the right.
    virtual void SetRadius(double radius) = 0;
    // Negative for a curve to the left.
    virtual void SetAngle(double angle) = 0;
    virtual void SetHasSuperelevation(bool has) = 0;
};

// Real estate (CreateRealty with a subtype). GetName gives the name set here.
class IRoadRealty : public virtual IRoadGeometryObject
{
public:
    ROAD_INTERFACE(IRoadRealty, "{4275747D-1383-434A-B536-9DED1061F03D}");
    // The counterpart of GetName, which comes from the base interfaces.
    virtual void SetName(const QString &name) = 0;
    virtual double GetArea() = 0;
    // Unlike distance and capacity, the area has a getter, so it can be read and increased.
    virtual void SetArea(double area) = 0;
    virtual void SetDistance(double distance) = 0;
    virtual void SetCapacity(double capacity) = 0;
    // A facility ("Справочник_элементов_обустройства" key); persists with Save.
    virtual void AddFacility(int key) = 0;
};

// Real estate subtype 2.
class IRoadBusstop : public virtual IRoadRealty
{
public:
    ROAD_INTERFACE(IRoadBusstop, "{925AEE3F-E205-47EB-8254-59C86855360A}");
    // The flag, the pocket's area and its cover type are three separate settings. Set those that
    // apply, for no declaration here ties them together.
    virtual void SetHasPocket(bool has) = 0;
    virtual void SetElement119Flag(bool flag) = 0;
    virtual void SetElement120Flag(bool flag) = 0;
    // The pocket alone; the area of the whole object is the inherited SetArea.
    virtual void SetPocketArea(double area) = 0;
    virtual void SetPocketCoverTypeKey(int key) = 0;
};

// Real estate subtype 1.
class IRoadServiceFacility : public virtual IRoadRealty
{
public:
    ROAD_INTERFACE(IRoadServiceFacility, "{B87B2305-7A81-47E3-AE18-B2E9E9D5DB9E}");
    // A whole number, separate from the inherited SetCapacity, which takes a double.
    virtual void SetUnitCount(int count) = 0;
};

// Point kind 25.
class IRoadUtilityObject : public virtual IRoadGeometryObject
{
public:
    ROAD_INTERFACE(IRoadUtilityObject, "{114C09FC-D1A1-40B4-856C-5CE86C3A160D}");
    virtual void SetUtilityTypeKey(int key) = 0;
    virtual void SetHeight(double height) = 0;
    virtual void SetCrossingAngle(double angle) = 0;
    virtual void SetFlag47(bool flag) = 0;
    // The right distance is declared before the left one, the other way round than the left and
    // right pairs of IRoadWaterPipe.
    virtual void SetRightDistance(double distance) = 0;
    virtual void SetLeftDistance(double distance) = 0;
    // In metres, although SetLength of IRoadInternodalSegment takes km: a crossing of 40 metres is
    // 40 here and would be 0.04 there.
    virtual void SetLength(double metres) = 0;
};

// Point kind 24.
class IRoadSemaphore : public virtual IRoadObject
{
public:
    // Derives from IRoadObject, as signs do, whereas crossings, culverts and utility objects
    // derive from IRoadGeometryObject.
    ROAD_INTERFACE(IRoadSemaphore, "{86BB44A3-F681-476F-B733-69AD6DA35E15}");
    virtual void SetTypeKey(int key) = 0;
    virtual void SetLocationKey(int key) = 0;
    virtual void SetDistance(double distance) = 0;
};

// Point kind 8.
class IRoadRailWayCrossing : public virtual IRoadGeometryObject
{
public:
    ROAD_INTERFACE(IRoadRailWayCrossing, "{9FC38120-E1BA-4924-BA00-513451E3B4EF}");
    virtual void SetGuarded(bool guarded) = 0;
    virtual void SetTrackCount(int count) = 0;
    virtual void SetElectrified(bool electrified) = 0;
    virtual void SetHeight(double height) = 0;
    // A km value of its own, set apart from the place of the crossing on the road.
    virtual void SetRailwayKm(double km) = 0;
    virtual void SetCoverTypeKey(int key) = 0;
    virtual void SetHasBarrier(bool has) = 0;
    virtual void SetWidth(double width) = 0;
};

// Point kind 4: signs and kilometre posts.
class IRoadSign : public virtual IRoadObject
{
public:
    ROAD_INTERFACE(IRoadSign, "{C5414B39-4F05-40A2-A2CB-15D8B89AE72B}");
    virtual void SetDirectionFlag(bool flag) = 0;
    virtual void SetDistance(double distance) = 0;
    // 0 to 4.
    virtual void SetMountingCode(int code) = 0;
    virtual void SetLocationKey(int key) = 0;
    virtual void SetSignTypeKey(int key) = 0;
    virtual void SetText(const QString &text) = 0;
    // An int, unlike the double km values used for positions, so a fraction would be lost in the
    // conversion.
    virtual void SetKmNumber(int number) = 0;
};

// One section of a culvert, obtained from IRoadWaterPipe by AddSection or GetSection. Its setters
// are followed by its own Save; none of its values can be read back here.
class IRoadWaterPipeSection : public virtual IInterface
{
public:
    ROAD_INTERFACE(IRoadWaterPipeSection, "{01200F44-E0D2-410E-B134-9465A52D12E2}");
    // The number is set by the caller and is not the index that GetSection takes.
    virtual void SetNumber(int number) = 0;
    virtual void SetSectionTypeKey(int key) = 0;
    virtual void SetMaterialKey(int key) = 0;
    virtual void SetOpeningCount(int count) = 0;
    virtual void SetWallThickness(double thickness) = 0;
    virtual void SetOpeningSize(double size) = 0;
    // Opening size and opening height are separate values, and SetOpeningCount gives the number of
    // openings.
    virtual void SetOpeningHeight(double height) = 0;
    virtual void SetLength(double length) = 0;
    virtual void SetProjectKey(int key) = 0;
    virtual void SetFoundationTypeKey(int key) = 0;
    virtual void SetScheme(const QString &scheme) = 0;
    virtual void SetFoundationMaterialKey(int key) = 0;
    virtual void Save() = 0;
};

// Point kind 5: a culvert.
class IRoadWaterPipe : public virtual IRoadGeometryObject
{
public:
    ROAD_INTERFACE(IRoadWaterPipe, "{3C4EFD64-9BBE-44A5-824B-E805D55EFD0E}");
    virtual void SetLength(double length) = 0;
    // Separate from SetLength above; nothing here derives one from the other, so set both.
    virtual void SetTotalLength(double length) = 0;
    virtual void SetFlowRegimeKey(int key) = 0;
    // Reinforcement and insulation are the two keys that can be read back, so a caller can check
    // them before setting them.
    virtual int GetReinforcementKey() = 0;
    virtual void SetReinforcementKey(int key) = 0;
    // Left and right parts have separate setters that all take an int key, so a value given to the
    // wrong side compiles without a warning.
    virtual void SetLeftHeadTypeKey(int key) = 0;
    virtual void SetRightHeadTypeKey(int key) = 0;
    virtual void SetFillHeight(double height) = 0;
    virtual void SetWatercourseTypeKey(int key) = 0;
    virtual int GetInsulationTypeKey() = 0;
    virtual void SetInsulationTypeKey(int key) = 0;
    virtual void SetLeftOutletReinforcementKey(int key) = 0;
    virtual void SetRightOutletReinforcementKey(int key) = 0;
    virtual void SetLeftSlopeReinforcementKey(int key) = 0;
    virtual void SetRightSlopeReinforcementKey(int key) = 0;
    virtual void SetLeftHeadMaterialKey(int key) = 0;
    virtual void SetRightHeadMaterialKey(int key) = 0;
    virtual void SetLeftFoundationTypeKey(int key) = 0;
    virtual void SetRightFoundationTypeKey(int key) = 0;
    virtual void SetLeftHeadLinkTypeKey(int key) = 0;
    virtual void SetRightHeadLinkTypeKey(int key) = 0;
    virtual void SetTraySlope(double slope) = 0;
    virtual void SetObstacleName(const QString &name) = 0;
    // Loads the saved sections; a new culvert has none.
    virtual void PrepareSections() = 0;
    // For a culvert saved earlier, call PrepareSections first, because that is what loads the
    // sections counted here and given by GetSection.
    virtual int GetSectionCount() = 0;
    virtual std::shared_ptr<IRoadWaterPipeSection> GetSection(int index) = 0;
    // Fill in the returned section and call its Save; the setters of the culvert do not reach it.
    virtual std::shared_ptr<IRoadWaterPipeSection> AddSection() = 0;
};
