#pragma once

#include "platform/roadinfo/RoadObjectKinds.h"
#include "platform/roadinfo/plugin/Properties.h"

#include <functional>
#include <vector>

class TTargetStore;

// The records with a Save of their own: events (with defects and measurements), documents,
// culvert sections and lighting poles. Each is a row of rd_record (its kind and owner, an
// object's or an event's key) with its properties in rd_record_prop. A record of an owner
// that is not saved yet saves the owner first.

// The key of the record's owner, saving the owner when it is new.
using TOwnerKey = std::function<int()>;

struct TStoredRecord
{
    int Key = 0;
    TProperties Properties;
};

// The records of a kind that an owner has, in the order they were made.
std::vector<TStoredRecord> LoadRecords(TTargetStore &store, int ownerKey, const QString &kind);

// The kinds as rd_record spells them.
namespace RecordKind {
inline const QString Event = QStringLiteral("Event");
inline const QString Defect = QStringLiteral("Defect");
inline const QString Measurement = QStringLiteral("Measurement");
inline const QString Document = QStringLiteral("Document");
inline const QString WaterPipeSection = QStringLiteral("WaterPipeSection");
inline const QString LightingPole = QStringLiteral("LightingPole");
} // namespace RecordKind

// A new record (stored.Key 0) or a loaded one.
std::shared_ptr<IRoadEvent> MakeRoadEvent(std::shared_ptr<TTargetStore> store, TOwnerKey owner,
                                          TStoredRecord stored = {});
std::shared_ptr<IRoadDocument> MakeRoadDocument(std::shared_ptr<TTargetStore> store, TOwnerKey owner);
std::shared_ptr<IRoadWaterPipeSection> MakeWaterPipeSection(std::shared_ptr<TTargetStore> store, TOwnerKey owner,
                                                            TStoredRecord stored = {});
std::shared_ptr<IRoadLightingPole> MakeLightingPole(std::shared_ptr<TTargetStore> store, TOwnerKey owner);
