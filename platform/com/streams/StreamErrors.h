#pragma once

#include "platform/base/Exception.h"

// Failures of byte streams. A read or write that moves fewer bytes than asked raises
// EReadError or EWriteError; files that cannot be opened or created raise EFOpenError or
// EFCreateError.
ROAD_DECLARE_EXCEPTION(EStreamError, Exception);
ROAD_DECLARE_EXCEPTION(EReadError, EStreamError);
ROAD_DECLARE_EXCEPTION(EWriteError, EStreamError);

// A file that could not be opened or created. SystemError is the errno of the failed call (0
// when none failed); a sharing violation means another open of the file denies the access
// asked for, or the access asked for denies an open that exists.
class EFileStreamError : public EStreamError
{
public:
    EFileStreamError(const QString &message, int systemError, bool sharingViolation)
        : EStreamError(message), systemError(systemError), sharingViolation(sharingViolation)
    {
    }

    int SystemError() const { return systemError; }
    bool SharingViolation() const { return sharingViolation; }

private:
    int systemError;
    bool sharingViolation;
};

ROAD_DECLARE_EXCEPTION(EFCreateError, EFileStreamError);
ROAD_DECLARE_EXCEPTION(EFOpenError, EFileStreamError);

// The text of an errno value for people.
QString SystemErrorMessage(int systemError);
