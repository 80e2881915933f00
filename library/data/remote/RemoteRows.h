#pragma once

#include "library/data/registry/DataLayerStartup.h"
#include "library/trees/properties/Property.h"

#include <vector>

// The rows of the remote kinds' pages share the last id of the layer's block; the second id
// tells them apart.
enum TRemoteRow : int {
    rrServerGroup = 1,
    rrServerName,
    rrServerGuid,
    rrDcomGroup,
    rrDcomComputerName,
    rrOleGroup,
    rrOleComputerName,
    rrOleBrokerName,
    rrSocketGroup,
    rrSocketHost,
    rrSocketAddress,
    rrSocketPort,
    rrSocketInterceptGuid,
    rrWebGroup,
    rrWebURL,
    rrWebUserName,
    rrWebPassword,
    rrWebProxy,
    rrWebProxyByPass,
    rrWebAgent,
    rrClientGroup,
    rrClientProviderName,
    rrClientCommandText,
};

inline std::vector<std::int32_t> RemoteRowIds(TRemoteRow row)
{
    return {DataPropertyId(DataPropertyIdCount - 1), row};
}

inline bool IsRemoteRow(const TProperty &property, TRemoteRow row)
{
    return property.Ids[0] != 0 && property.Ids[0] == DataPropertyId(DataPropertyIdCount - 1) && property.Ids[1] == row;
}
