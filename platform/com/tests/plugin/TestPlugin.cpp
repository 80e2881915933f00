/*
 * Gives the factory for CLSID_PluginGreeter and null for other ids; the factory is static, so
 * callers must not delete it.
 */
#include "platform/com/tests/plugin/TestInterfaces.h"

namespace {

class TPluginGreeter : public ITestGreeter
{
public:
    int Answer() const override { return 42; }
};

} // namespace

extern "C" IClassFactory *DllGetClassFactory(const TCLSID &classId)
{
    static TComObjectFactory<TPluginGreeter> greeter;
    return classId == CLSID_PluginGreeter ? &greeter : nullptr;
}
