#pragma once

#include <QString>

class TTargetStore;

// The saved state of a title as text (see IRoadInfoDump); empty for an unknown key.
QString DumpTitle(TTargetStore &store, int titleKey);
