#pragma once

#include "library/core/automation/ComAutoObject.h"
#include "platform/data/dataset/DataSet.h"

#include <memory>

class TProperties;
class TProperty;
class TPropertyStream;
class TStream;

// Which platform list a parameter list stands for: it picks the stored section names,
// whether the direction is stored, and how a stored parameter missing from the list is added.
enum TParamsFlavour { pfBde, pfAdo };

// The parameters of a stored query, stored procedure or ADO dataset definition: names, data
// types, directions and values, with their property rows, document keys and old record.
// A list without parameters object is the valid empty list of an ADO dataset definition.
class TLinkedParams : public TAutomationObjectHolder
{
public:
    static std::unique_ptr<TLinkedParams> CreateForParams(bool isQuery, std::unique_ptr<TParams> params);
    static std::unique_ptr<TLinkedParams> CreateForParameters(bool isQuery, std::unique_ptr<TParams> parameters);

    TParamsFlavour Flavour() const { return flavour; }
    bool IsQuery() const { return isQuery; }
    // The list, nil for the empty list object.
    TParams *Params() const { return params.get(); }
    int Count() const { return params ? params->Count() : 0; }

    void FillProperties(TProperties &properties);
    // Applies an edited row of this list and answers true; false for any other row.
    bool PropertyChanged(TProperty &property);

    void SaveToPropertyStream(TPropertyStream &stream) const;
    void LoadFromPropertyStream(TPropertyStream &stream);
    void ReadOldFormat(TStream &stream);

protected:
    // Its automation twin, made on first request.
    std::shared_ptr<TComAutoObject> CreateTwin() override;

private:
    TLinkedParams(TParamsFlavour flavour, bool isQuery, std::unique_ptr<TParams> params);

    QString SectionName() const;
    QString ItemSectionName(int index) const;
    // Finds name or adds it as the flavour does, then gives it the stored type and value.
    void MergeStored(const QString &name, int dataType, int paramType, const QVariant &value);
    void FillParamRows(TProperties &properties, int index);
    void SetValueFromRow(TParam &param, TProperty &property);

    TParamsFlavour flavour;
    bool isQuery;
    std::unique_ptr<TParams> params;
};
