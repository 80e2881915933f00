#pragma once

#include "platform/com/ComObject.h"
#include "platform/com/InprocServer.h"
#include "platform/roadinfo/AccessKey.h"
#include "platform/roadinfo/RoadInfoSystem.h"
#include "platform/testing/TemporaryRegistry.h"

// The system created by its class id from the built plug-in, registered in a temporary user
// hive, and let in with the access key on the given connection string.
inline std::shared_ptr<IRoadInfoSystem> RegisteredSystem()
{
    RegisterInprocServer(RegistryHive::CurrentUser, CLSID_RoadInfoSystem, QStringLiteral(ROADINFO_PLUGIN_PATH));
    return CreateComObject<IRoadInfoSystem>(CLSID_RoadInfoSystem);
}

inline std::shared_ptr<IRoadInfoSystem> ConnectedSystem(const QString &connectionString)
{
    auto system = RegisteredSystem();
    system->AssignConnectionString(connectionString);
    system->SetPassword(RoadInfoAccessKey(), QString());
    return system;
}
