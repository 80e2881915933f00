#pragma once

#include "library/data/automation/TwinClasses.h"

#include <QHash>
#include <QString>

// Enter the back-ends' twin classes under their layer class names.
void AddBackEndDatabaseTwins(QHash<QString, TDatabaseTwinClass> &table);
void AddBackEndDatasetTwins(QHash<QString, TDatasetTwinClass> &table);
