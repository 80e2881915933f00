#pragma once

#include "platform/data/fields/Field.h"

// An error that the Firebird client or server reported. The message carries Firebird's own
// text; the codes are those of its status vector.
class EIBError : public EDatabaseError
{
public:
    EIBError(const QString &message, int sqlCode, long ibErrorCode);

    int SQLCode() const { return sqlCode; }
    long IBErrorCode() const { return ibErrorCode; }

private:
    int sqlCode;
    long ibErrorCode;
};
