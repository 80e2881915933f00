/*
 * Records unit start-up and shut-down in a trace, for a normal run and for one that fails midway.
 */
#include "platform/base/UnitStartup.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

TEST(UnitStartup, InitializesInOrderAndFinalizesInReverseOnce)
{
    QStringList trace;
    UnitStartup units;
    units.Add(QStringLiteral("A"), [&] { trace << "+A"; }, [&] { trace << "-A"; });
    // B has no finalization, so the trace holds no "-B".
    units.Add(QStringLiteral("B"), [&] { trace << "+B"; });
    units.Add(QStringLiteral("C"), [&] { trace << "+C"; }, [&] { trace << "-C"; });
    {
        UnitsRunning running(units);
        trace << "run";
    }
    // The scope has already finalized the units, so this second call must add nothing.
    units.FinalizeAll();
    EXPECT_EQ(trace, (QStringList{"+A", "+B", "+C", "run", "-C", "-A"}));
}

TEST(UnitStartup, FinalizesOnlyTheUnitsThatStartedWhenOneFails)
{
    QStringList trace;
    UnitStartup units;
    units.Add(QStringLiteral("A"), [&] { trace << "+A"; }, [&] { trace << "-A"; });
    units.Add(QStringLiteral("B"), [] { throw std::runtime_error("broken"); }, [&] { trace << "-B"; });
    EXPECT_THROW(units.InitializeAll(), std::runtime_error);
    // Only A was counted as started, so B's finalization must not run.
    units.FinalizeAll();
    EXPECT_EQ(trace, (QStringList{"+A", "-A"}));
}
