#pragma once

#include <QString>

// The name of the creating application written into metafile descriptions; programs may set
// it at start-up.
QString &ApplicationName();
