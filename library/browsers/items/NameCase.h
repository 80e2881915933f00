#pragma once

#include <QString>

// A field name made readable: a name that mixes lower-case letters with other characters
// (capitals, digits, punctuation) is kept; any other becomes its first character upper-cased
// and the rest lower-cased. ROAD_ID gives Road_id; road_id and RoadId stay.
QString NormalizeNameCase(const QString &name);
