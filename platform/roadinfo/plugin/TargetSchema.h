#pragma once

class TTargetStore;

// On a database without the system's tables: creates them and the dictionary tables the
// import resolves into (those missing), with the rows a working system has, in one
// transaction.
void CreateSchemaWhenEmpty(TTargetStore &store);
