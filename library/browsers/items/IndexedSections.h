#pragma once

#include <QString>
#include <cstdint>
#include <vector>

class TPropertyStream;

// The indexes, ascending, of the sections of the current section named prefix followed by a
// decimal index below count. The stored count alone never decides how much is read: only
// sections that are there are listed. In forms that do not keep kinds a value of such a name
// is listed too: callers skip a name that does not open as a section.
std::vector<int> IndexedSections(TPropertyStream &stream, const QString &prefix,
                                 std::int32_t count);
