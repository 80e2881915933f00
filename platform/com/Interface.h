#pragma once

#include "platform/com/Guid.h"

// The base of every interface. An interface is an abstract class that derives virtually
// from IInterface (so that one object may implement several interfaces and still be one
// IInterface) and names its interface id with ROAD_INTERFACE. Objects are shared through
// std::shared_ptr; asking an object for another interface goes through InterfaceCast.h.
//
// Plug-in libraries include this header without linking the platform: it holds no code
// of its own.
class IInterface
{
public:
    virtual ~IInterface() = default;
};

// Inside an interface's declaration: its id, and its name for error messages.
#define ROAD_INTERFACE(Name, id)                                                           \
    static constexpr TIID IID = GUIDLiteral(id);                                           \
    static constexpr const char *InterfaceName = #Name

// The id of an interface type.
template <class T>
constexpr TIID InterfaceId()
{
    return T::IID;
}
