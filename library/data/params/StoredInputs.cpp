/*
 * Copies stored parameter values into a live statement, pairing by position on the stored side and
 * by name on the live side.
 */
#include "library/data/params/StoredInputs.h"

#include "library/data/params/LinkedParams.h"
#include "library/trees/properties/PropertyErrors.h"

void BindStoredInputs(const TParams &described, TParams &live, const TLinkedParams &stored)
{
    for (int i = 0; i < described.Count(); ++i) {
        const TParamType direction =
            described[i].ParamType() == ptUnknown ? ptInput : described[i].ParamType();
        if (direction != ptInput && direction != ptInputOutput)
            continue;
        // Skipped outputs still use up a position: with an output first and an input second, the
        // input reads stored entry 1. Parameters bound before the error keep their new values.
        if (i >= stored.Count())
            throw EListError(QStringLiteral("Индекс списка вне допустимого диапазона (%1)").arg(i));
        TParam *param = live.FindParam(described[i].Name());
        if (!param)
            continue;
        const TParam &value = (*stored.Params())[i];
        param->SetParamType(direction);
        if (value.DataType() != ftUnknown)
            param->SetDataType(value.DataType());
        param->SetValue(value.Value());
    }
}
