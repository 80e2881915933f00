#pragma once

#include "platform/com/ClassFactory.h"

// Interfaces shared by the tests and the test plug-in library.

class ITestGreeter : public virtual IInterface
{
public:
    ROAD_INTERFACE(ITestGreeter, "{3F2B8C41-7A5D-4E19-9C06-2B7E41D0A8F3}");
    virtual int Answer() const = 0;
};

class ITestCounter : public virtual IInterface
{
public:
    ROAD_INTERFACE(ITestCounter, "{C0A81E77-15B2-4D6F-8E3A-90F4C2B17D65}");
    virtual int Next() = 0;
};

// The class that the plug-in serves: an ITestGreeter whose answer is 42.
inline constexpr TCLSID CLSID_PluginGreeter = GUIDLiteral("{8E4D2A19-C3F7-4B05-A61E-5D9B07F3C2A4}");
