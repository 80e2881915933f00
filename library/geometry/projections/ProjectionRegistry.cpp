/*
 * Keeps one process-wide ordered list of pointers to class references and answers lookups by name
 * from it. The list owns nothing, so a registered reference must outlive its entry. Registration
 * and clearing change the same vector that RegisteredProjectionClasses exposes, which can
 * invalidate iterators held by a caller.
 */
#include "library/geometry/projections/ProjectionRegistry.h"

#include "library/geometry/projections/ProjectionClass.h"

#include <algorithm>

namespace {

std::vector<const TProjectionClass *> &Registry()
{
    static std::vector<const TProjectionClass *> classes;
    return classes;
}

TProjectionInfo InfoOf(const TProjectionClass &projectionClass)
{
    // ImageIndex starts at -1 and the strings empty, covering fields that GetInfo leaves unset.
    TProjectionInfo info;
    projectionClass.GetInfo(info);
    return info;
}

} // namespace

void RegisterProjectionClass(const TProjectionClass &projectionClass)
{
    auto &classes = Registry();
    // Compares addresses, not names: two distinct references with equal names would both enter,
    // and FindProjectionClass would return the earlier.
    if (std::find(classes.begin(), classes.end(), &projectionClass) == classes.end())
        classes.push_back(&projectionClass);
}

void RegisterProjectionClasses(std::initializer_list<const TProjectionClass *> classes)
{
    // Entries are dereferenced, so the list must hold no null pointer.
    for (const TProjectionClass *projectionClass : classes)
        RegisterProjectionClass(*projectionClass);
}

void UnregisterProjectionClasses()
{
    Registry().clear();
}

const std::vector<const TProjectionClass *> &RegisteredProjectionClasses()
{
    return Registry();
}

const TProjectionClass *FindProjectionClass(const QString &className)
{
    for (const TProjectionClass *projectionClass : Registry())
        if (projectionClass->ClassName() == className)
            return projectionClass;
    return nullptr;
}

QString GetProjectionName(const TProjectionClass &projectionClass)
{
    return InfoOf(projectionClass).Name;
}

QString GetProjectionDescription(const TProjectionClass &projectionClass)
{
    return InfoOf(projectionClass).Description;
}

int GetProjectionImageIndex(const TProjectionClass &projectionClass)
{
    return InfoOf(projectionClass).ImageIndex;
}
