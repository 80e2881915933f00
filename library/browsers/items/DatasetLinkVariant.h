#pragma once

#include "platform/com/Guid.h"

#include <QString>
#include <cstdint>
#include <vector>

class TPropertyStream;

// One link of a link item: the linked dataset definition, how the records are tied, and the
// condition under which the link applies (empty in the default link).
struct TDatasetLinkVariant
{
    QString Condition;
    TGUID LinkInterfaceID;
    std::int32_t LinkDatabaseID = 0;
    std::int32_t LinkDatasetID = 0;
    QString LinkField;
    QString LinkFilter;
    // The intermediate dataset of a many-to-many link; 0 = none.
    std::int32_t InterDatasetID = 0;
    QString InterMasterField;
    QString InterDetailField;

    friend bool operator==(const TDatasetLinkVariant &, const TDatasetLinkVariant &) = default;
};

// The conditional links, in order of precedence.
using TDatasetLinkVariants = std::vector<TDatasetLinkVariant>;

// The link keys in the current section. The two ids are stored with the default -1, so a new
// link (ids 0) writes both and a link read without them gets -1.
void SaveLinkVariant(TPropertyStream &stream, const TDatasetLinkVariant &link);
void LoadLinkVariant(TPropertyStream &stream, TDatasetLinkVariant &link);
