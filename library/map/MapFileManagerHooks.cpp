/*
 * Stores one function in a global hook, replacing whatever it held before.
 */
#include "library/map/MapFileManagerHooks.h"

#include "library/core/files/FileManagerHooks.h"
#include "library/map/FileClientContainers.h"

void InstallMapFileManagerHooks()
{
    FileClientContainersHook = GetFileClientContainers;
}
