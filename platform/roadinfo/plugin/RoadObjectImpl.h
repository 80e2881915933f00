/*
 * Joins a kind interface to the storage core, so that a kind class adds only what is its own. The
 * setters change the state in memory, and Save writes it through the core. Positions go to fields
 * of the object's row; the other values go into the property map under the names given here, which
 * are also the stored names, so renaming one loses touch with existing rows.
 */
#pragma once

#include "platform/roadinfo/plugin/RoadObjectCore.h"

// The operations every object shares, over the core, for a kind interface I.
template <class I>
class TObjectImpl : public I, public TRoadObjectCore
{
public:
    using TRoadObjectCore::TRoadObjectCore;

    // Stays 0 until the object is first saved.
    int GetKey() override { return data.Key; }
    double GetKm() override { return data.Km; }
    void SetKm(double km) override { data.Km = km; }
    int GetSide() override { return Integer("Side"); }
    void SetSide(int side) override { Set("Side", side); }
    void SetPlacement(int placement) override { Set("Placement", placement); }
    void SetInternodalSegmentKey(int key) override { Set("InternodalSegmentKey", key); }
    QString GetName() override { return PointText(); }
    int GetObjectClass() override { return ObjectClass(); }
    int GetSettlementKey() override { return Integer("SettlementKey"); }
    void SetSettlementKey(int key) override { Set("SettlementKey", key); }
    void SetOrganizationKey(int key) override { Set("OrganizationKey", key); }
    void SetBalanceCost(double cost) override { Set("BalanceCost", cost); }
    void SetSettlementDistance(double km) override { Set("SettlementDistance", km); }
    void SetCommissionDate(double date) override { Set("CommissionDate", date); }
    void SetDecommissionDate(double date) override { Set("DecommissionDate", date); }
    std::shared_ptr<IRoadDocument> AddDocument() override { return NewDocument(); }
    std::shared_ptr<IRoadEvent> AddEvent() override { return NewEvent(); }
    void RefreshEvents() override { RefreshEventList(); }
    int GetEventCount() override { return EventCount(); }
    std::shared_ptr<IRoadEvent> GetEvent(int index) override { return EventAt(index); }
    void Save() override { SaveObject(); }
};

// Objects with a start and an end: the start is the object's km.
template <class I>
class TGeometryImpl : public TObjectImpl<I>
{
public:
    using TObjectImpl<I>::TObjectImpl;

    // The this-> is required: the base depends on I, so the compiler does not look up plain names
    // in it.
    double GetStartKm() override { return this->StartKm(); }
    // Writes the same field as SetKm, so the later of the two calls wins.
    void SetStartKm(double km) override { this->data.Km = km; }
    double GetEndKm() override { return this->EndKm(); }
    // Until this is called the end follows the start: a start of 1.25 alone reads as 1.250 - 1.250
    // km.
    void SetEndKm(double km) override { this->data.EndKm = km; }
    QString GetName() override { return this->RangeText(); }
    QString GetDisplayText() override { return this->RangeText(); }
    int GetSubtype() override { return this->Subtype(); }
};
