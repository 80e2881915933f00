#pragma once

// Makes the embedded Firebird engine usable in this process before the first connection.
// The engine keeps its lock files in the shared folder /tmp/firebird; when another user made
// that folder, this process cannot use it, and the engine is pointed at a folder of this user
// (FIREBIRD_LOCK). A FIREBIRD_LOCK that the environment sets is left alone.
void PrepareFirebirdEnvironment();
