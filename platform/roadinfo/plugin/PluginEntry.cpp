/*
 * Exposes the plugin's one class to its host: DllGetClassFactory hands out a factory whose
 * instances come from CreateRoadInfoSystem.
 */
#include "platform/com/ClassFactory.h"
#include "platform/roadinfo/RoadInfoSystem.h"
#include "platform/roadinfo/plugin/RoadInfoSystem.h"

namespace {

class TRoadInfoSystemFactory : public IClassFactory
{
public:
    std::shared_ptr<IInterface> CreateInstance() const override { return CreateRoadInfoSystem(); }
};

} // namespace

extern "C" IClassFactory *DllGetClassFactory(const TCLSID &classId)
{
    // One factory serves all calls; it belongs to the module, so callers must not delete it.
    static TRoadInfoSystemFactory factory;
    return classId == CLSID_RoadInfoSystem ? &factory : nullptr;
}
