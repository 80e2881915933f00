/*
 * Refuses to connect: Open raises EDatabaseError at once, whatever the settings hold.
 */
#include "platform/data/ado/RDSConnection.h"

#include "platform/data/fields/Field.h"

TRDSConnection::TRDSConnection(QObject *owner) : TCustomConnection(owner) {}

void TRDSConnection::Open()
{
    throw EDatabaseError(QStringLiteral("Соединения RDS в этой системе не поддерживаются"));
}
