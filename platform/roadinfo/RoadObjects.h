#pragma once

#include "platform/com/Interface.h"

#include <QString>
#include <memory>

// The general road objects of the road information system and the records every object
// carries (events with their defects and measurements, documents). Keys are the integer
// identities the target database gives; positions and lengths are kilometres unless a
// method says metres; dates are date-time doubles. Changes persist with Save, which may be
// called again; a record's Save first saves an object that is not saved yet. A specific
// interface is obtained with InterfaceCast; an object answers only for its own kind.

class IRoadDefect : public virtual IInterface
{
public:
    ROAD_INTERFACE(IRoadDefect, "{8E4B3E24-11A8-4E80-AD13-31FAC86E6793}");
    virtual void SetTypeKey(int key) = 0;
    virtual void Save() = 0;
};

class IRoadMeasurement : public virtual IInterface
{
public:
    ROAD_INTERFACE(IRoadMeasurement, "{C3C6DF33-7CC2-4D36-8830-4CDB2EC65A25}");
    virtual void SetKindKey(int key) = 0;
    virtual void SetKm(double km) = 0;
    virtual void SetLength(double metres) = 0;
    // Slot 0 of the values.
    virtual void SetValue(double value) = 0;
    // Slots 0 .. GetValueCount() - 1; another slot raises.
    virtual void SetValueAt(int index, double value) = 0;
    // The number of values the measurement kind has ("Количество_измерений", 1 when unknown).
    virtual int GetValueCount() = 0;
    virtual void Save() = 0;
};

class IRoadEvent : public virtual IInterface
{
public:
    ROAD_INTERFACE(IRoadEvent, "{65F183EC-57AF-4D3A-A54F-2C1409A729C2}");
    virtual int GetTypeKey() = 0;
    virtual void SetTypeKey(int key) = 0;
    virtual void SetOrganizationKey(int key) = 0;
    virtual double GetDate() = 0;
    virtual void SetDate(double date) = 0;
    virtual void SetEndDate(double date) = 0;
    virtual void SetFlag(bool flag) = 0;
    virtual std::shared_ptr<IRoadDefect> AddDefect() = 0;
    virtual std::shared_ptr<IRoadMeasurement> AddMeasurement() = 0;
    virtual void Save() = 0;
};

class IRoadDocument : public virtual IInterface
{
public:
    ROAD_INTERFACE(IRoadDocument, "{B7518974-D434-42D0-AB56-42981B6F307D}");
    virtual void SetName(const QString &name) = 0;
    virtual void SetYear(int year) = 0;
    virtual void SetArchive(const QString &archive) = 0;
    virtual void SetOrganizationName(const QString &name) = 0;
    virtual void Save() = 0;
};

// Every road object.
class IRoadObject : public virtual IInterface
{
public:
    ROAD_INTERFACE(IRoadObject, "{62CB0E12-64ED-4E05-A5D4-5F4D422B43CF}");
    // 0 until the first Save.
    virtual int GetKey() = 0;
    // The position of a point object; the start of a linear one.
    virtual double GetKm() = 0;
    virtual void SetKm(double km) = 0;
    // -1 left, 0 the whole road, +1 right.
    virtual int GetSide() = 0;
    virtual void SetSide(int side) = 0;
    virtual void SetPlacement(int placement) = 0;
    virtual void SetInternodalSegmentKey(int key) = 0;
    virtual QString GetName() = 0;
    // 1 for objects made by CreateObject, 3 for real estate, the point kind for points.
    virtual int GetObjectClass() = 0;
    virtual int GetSettlementKey() = 0;
    virtual void SetSettlementKey(int key) = 0;
    virtual void SetOrganizationKey(int key) = 0;
    virtual void SetBalanceCost(double cost) = 0;
    virtual void SetSettlementDistance(double km) = 0;
    virtual void SetCommissionDate(double date) = 0;
    virtual void SetDecommissionDate(double date) = 0;
    virtual std::shared_ptr<IRoadDocument> AddDocument() = 0;
    virtual std::shared_ptr<IRoadEvent> AddEvent() = 0;
    // Reloads the saved events; GetEvent out of range raises.
    virtual void RefreshEvents() = 0;
    virtual int GetEventCount() = 0;
    virtual std::shared_ptr<IRoadEvent> GetEvent(int index) = 0;
    virtual void Save() = 0;
};

// An object with a start and an end (the end equals the start until one is set).
class IRoadGeometryObject : public virtual IRoadObject
{
public:
    ROAD_INTERFACE(IRoadGeometryObject, "{CACB913C-1E72-4CC0-9DD5-6A2E2669C540}");
    virtual double GetStartKm() = 0;
    virtual void SetStartKm(double km) = 0;
    virtual double GetEndKm() = 0;
    virtual void SetEndKm(double km) = 0;
    // "<kind>, <start> - <end> км"
    virtual QString GetDisplayText() = 0;
    // The type number for objects made by CreateObject, the subtype for real estate.
    virtual int GetSubtype() = 0;
};

class IRoadSegment : public virtual IRoadGeometryObject
{
public:
    ROAD_INTERFACE(IRoadSegment, "{C49071EE-05D3-4F0D-A453-C59D709BC6C4}");
};
