/*
 * Finds the parameter list of a BDE lookup definition and fills it from the browsed record. Fields
 * are matched to parameters by position, not by name, and the result tells the caller whether a
 * parameter value changed.
 */
#include "library/browsers/browser/LookupParams.h"

#include "library/data/backends/bde/LinkedBDEQuery.h"
#include "library/data/backends/bde/LinkedBDEStoredProc.h"
#include "library/data/params/LinkedParams.h"
#include "platform/data/dataset/DataSet.h"

namespace {

QVariant RecordValue(TDataSet *record, const QString &name)
{
    try {
        return record ? record->FieldByName(name).Value() : QVariant();
    } catch (const std::exception &) {
        return QVariant();
    }
}

} // namespace

TParams *LookupDefinitionParams(TLinkedDataset &definition)
{
    if (auto *query = dynamic_cast<TLinkedBDEQuery *>(&definition))
        return query->Params().Params();
    if (auto *procedure = dynamic_cast<TLinkedBDEStoredProc *>(&definition))
        return procedure->Params().Params();
    return nullptr;
}

bool ApplyLookupParams(TParams &params, const QString &fieldNames, TDataSet *record)
{
    const QStringList names = fieldNames.split(QLatin1Char(';'));
    qsizetype next = 0;
    bool changed = false;
    for (int i = 0; i < params.Count(); ++i) {
        TParam &param = params[i];
        if (param.ParamType() == ptResult || param.ParamType() == ptOutput)
            continue;
        const QVariant value = RecordValue(record, next < names.size() ? names.at(next) : QString());
        // Moves on even when the value is not taken, so later parameters keep their fields: with
        // "A;B" and parameters output, input, input, the second is paired with A and the third
        // with B, even if A is null.
        ++next;
        if ((param.IsNull() || param.Value() != value) && !value.isNull()) {
            param.SetValue(value);
            changed = true;
        }
        if (param.ParamType() == ptUnknown)
            param.SetParamType(ptInput);
    }
    return changed;
}
