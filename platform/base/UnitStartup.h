#pragma once

#include <QString>
#include <functional>
#include <vector>

// The start-up and shut-down of the library's units: each unit registers what it provides when
// the program starts, in the order of the list, and releases it in reverse order at the end.
class UnitStartup
{
public:
    using Procedure = std::function<void()>;

    void Add(const QString &unitName, Procedure initialization, Procedure finalization = {});
    // Runs every unit's initialization in list order.
    void InitializeAll();
    // Runs the finalization of every initialized unit, last first. Safe to call twice.
    void FinalizeAll();

private:
    struct Unit
    {
        QString Name;
        Procedure Initialization;
        Procedure Finalization;
    };
    std::vector<Unit> units;
    size_t initialized = 0;
};

// Initializes the given units for the lifetime of the object.
class UnitsRunning
{
public:
    explicit UnitsRunning(UnitStartup &units) : units(units) { units.InitializeAll(); }
    ~UnitsRunning() { units.FinalizeAll(); }
    UnitsRunning(const UnitsRunning &) = delete;
    UnitsRunning &operator=(const UnitsRunning &) = delete;

private:
    UnitStartup &units;
};
