#pragma once

#include <QString>

// The logged-on user's name; else the machine's registered owner ("RegisteredOwner" under
// HKEY_LOCAL_MACHINE "SOFTWARE\Microsoft\Windows NT\CurrentVersion"); else empty.
QString GetCurrentUserName();
// The machine's registered organisation from the same key; empty when absent.
QString GetRegisteredOrganization();
// The computer's network name.
QString GetCurrentComputerName();
