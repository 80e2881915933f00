#pragma once

#include <QString>
#include <initializer_list>
#include <vector>

class TProjectionClass;

// The ordered list of projection classes that start-up registers.

// Appends the class unless it is already registered (then it keeps its first place).
void RegisterProjectionClass(const TProjectionClass &projectionClass);
void RegisterProjectionClasses(std::initializer_list<const TProjectionClass *> classes);
// Empties the list (unit finalization).
void UnregisterProjectionClasses();
const std::vector<const TProjectionClass *> &RegisteredProjectionClasses();

// The first registered class whose name equals className exactly (letter case included);
// nullptr when there is none.
const TProjectionClass *FindProjectionClass(const QString &className);

QString GetProjectionName(const TProjectionClass &projectionClass);
QString GetProjectionDescription(const TProjectionClass &projectionClass);
int GetProjectionImageIndex(const TProjectionClass &projectionClass);
