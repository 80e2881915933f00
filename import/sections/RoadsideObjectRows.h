#pragma once

#include "import/engine/SourceRow.h"

#include <QString>
#include <memory>

class IRoadObject;
class TCustomQuery;
class TObjectAttributes;
class TTitleImportState;

// The key of a value in a dictionary whose name column is "Описание".
int DescriptionKey(TTitleImportState &state, const QString &value, const QString &table, const QString &keyField);

// What a roadside object's row takes beside its own properties, in the order it is done:
// the shared attributes of the row's columns before the save, the passport document after
// it, then the row's condition as a measurement.
struct TRoadsideTail
{
    bool Attributes = true;
    bool Passport = true;
    bool Condition = true;
};

inline constexpr TRoadsideTail wholeTail{true, true, true};
inline constexpr TRoadsideTail tailWithoutPassport{true, false, true};
inline constexpr TRoadsideTail attributesOnlyTail{true, false, false};
inline constexpr TRoadsideTail conditionOnlyTail{false, false, true};

// Saves the object with the parts of the tail that its section takes.
void SaveRoadsideObject(TObjectAttributes &attributes, const std::shared_ptr<IRoadObject> &object, TCustomQuery &row,
                        TRoadsideTail tail);
