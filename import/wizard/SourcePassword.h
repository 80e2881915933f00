#pragma once

#include <QString>

// The password the wizard offers for the source database: a setting of the installation (the
// machine hive, key SourcePasswordKey(), value "DefaultPassword") with a shipped default. It is
// never stored with the operator's entries and never logged.
QString SourceDefaultPassword();

// "Software\Corvanith\QuelmInfo(Road)\3.0\ImportGravelog".
QString SourcePasswordKey();
