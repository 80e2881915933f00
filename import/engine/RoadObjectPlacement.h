#pragma once

#include <QString>
#include <memory>
#include <optional>

class IRoadObject;
class IRoadTitle;
class TCustomQuery;
class TImportLog;

// Kilometre positions rounded to 0.001 and values to 0.01, an exact half going to the even
// neighbour.
double RoundKm(double km);
double RoundTo2(double value);

// The target's placement code for a source placement code (KOD_SPR21); none for a code
// outside the table.
std::optional<int> TargetPlacement(int sourceCode);
// The target's side for a source side code (KOD_SPR29): 1 left (-1), 2 right (+1), else 0.
int TargetSide(int sourceCode);
void SetRoadObjectPlacement(IRoadObject &object, int sourceCode);

// The text that names an object in the dictionary dialogs; empty for no object.
QString GetRoadObjectName(const std::shared_ptr<IRoadObject> &object);
// The subtype that dictionary filters use beside the object's class (1 for point objects).
int RoadObjectSubtype(const std::shared_ptr<IRoadObject> &object);

// Creates road objects in a title at source positions and links each to the segment between
// intersections that holds its start; the log's current km follows the object being made.
class TRoadObjectPlacement
{
public:
    TRoadObjectPlacement(IRoadTitle &title, TImportLog &log);

    // A linear object of a type from start to end (a negative end: no end).
    std::shared_ptr<IRoadObject> CreateRoadObject(int type, int placementCode, double startKm, double endKm);
    // The same from a row with NKM and, when it has them, KKM, KOD_SPR21 and KOD_SPR29.
    std::shared_ptr<IRoadObject> CreateRoadObjectFromRow(int type, TCustomQuery &row);
    // A point object (kind 3: real estate of the subkind).
    std::shared_ptr<IRoadObject> CreateRoadPointObject(int kind, int subKind, int placementCode, double km);
    // The same from a row with NKM and, when it has them, KOD_SPR21 and KOD_SPR29.
    std::shared_ptr<IRoadObject> CreateRoadPointObjectFromRow(int kind, TCustomQuery &row, int subKind);

private:
    void LinkToInternodalSegment(IRoadObject &object, double km);

    IRoadTitle &title;
    TImportLog &log;
};
