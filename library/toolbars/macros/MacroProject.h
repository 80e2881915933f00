#pragma once

#include <QString>
#include <QStringList>

// A project of macros as the macro host sees it: modules, in order, each with its public
// procedures, which run by name. A procedure's failure raises EOleSysError with its text.
class TMacroProject
{
public:
    virtual ~TMacroProject() = default;
    virtual QStringList ModuleNames() const = 0;
    virtual QStringList ProcedureNames(const QString &module) const = 0;
    virtual void Run(const QString &module, const QString &procedure) = 0;
};
