/*
 * Registers a googletest environment the first time a test asks for it: building it starts four
 * units, and its teardown after the last test finalizes them.
 */
#include "tools/roadscript/tests/DataUnitsOnce.h"

#include "library/browsers/items/DatasetBrowserItems.h"
#include "library/data/automation/CComponent.h"
#include "library/data/backends/BackEndStartup.h"
#include "library/data/registry/DataLayerStartup.h"
#include "platform/base/UnitStartup.h"

#include <gtest/gtest.h>

namespace {

class DataUnits : public ::testing::Environment
{
public:
    // The units start here and not in SetUp, because tests call EnsureDataUnits when googletest
    // has already set its environments up.
    DataUnits()
    {
        units.Add(QStringLiteral("ComponentAutomation"), InitializeComponentAutomation, FinalizeComponentAutomation);
        units.Add(QStringLiteral("DatabaseBackEnds"), RegisterDataBackEnds);
        units.Add(QStringLiteral("DatabaseInterface"), InitializeDataLayer, FinalizeDataLayer);
        units.Add(QStringLiteral("BrowserItems"), RegisterDatasetBrowserItems, UnregisterDatasetBrowserItems);
        units.InitializeAll();
    }
    void TearDown() override { units.FinalizeAll(); }

private:
    UnitStartup units;
};

} // namespace

void EnsureDataUnits()
{
    // The static's initializer runs on the first call only; googletest then owns and deletes the
    // environment.
    static const bool started = [] {
        ::testing::AddGlobalTestEnvironment(new DataUnits);
        return true;
    }();
    (void)started;
}
