/*
 * Swaps the roots of both registry hives for paths below one temporary folder and puts the saved
 * roots back on destruction, so nested objects must end in reverse order.
 */
#include "platform/testing/TemporaryRegistry.h"

#include "platform/registry/Registry.h"

TemporaryRegistry::TemporaryRegistry()
    : savedUser(RegistryRoot(RegistryHive::CurrentUser)),
      savedMachine(RegistryRoot(RegistryHive::LocalMachine))
{
    SetRegistryRoot(RegistryHive::CurrentUser, folder.filePath("user"));
    SetRegistryRoot(RegistryHive::LocalMachine, folder.filePath("machine"));
}

TemporaryRegistry::~TemporaryRegistry()
{
    SetRegistryRoot(RegistryHive::CurrentUser, savedUser);
    SetRegistryRoot(RegistryHive::LocalMachine, savedMachine);
}
