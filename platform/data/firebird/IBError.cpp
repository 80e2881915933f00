/*
 * Passes the message to the base error and stores both codes unchanged.
 */
#include "platform/data/firebird/IBError.h"

EIBError::EIBError(const QString &message, int sqlCode, long ibErrorCode)
    : EDatabaseError(message), sqlCode(sqlCode), ibErrorCode(ibErrorCode)
{
}
