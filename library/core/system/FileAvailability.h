#pragma once

#include <QString>

// Whether a file can be used now, judged by the kind of drive it is on. Every path of this
// platform lies under "/", on a fixed drive, so the answer is whether the file exists; an
// empty name has no drive and gives false. FixedOnly keeps the meaning of the call: true only
// for files on fixed drives.
bool IsFileAvailable(const QString &fileName, bool fixedOnly);
