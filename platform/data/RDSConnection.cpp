/*
 * Defines a connection that cannot be opened here: Open raises EDatabaseError in every case.
 */
#include "platform/data/RDSConnection.h"

#include "platform/data/Field.h"

TRDSConnection::TRDSConnection(QObject *owner) : TCustomConnection(owner) {}

void TRDSConnection::Open()
{
    throw EDatabaseError(QStringLiteral("Соединения RDS в этой системе не поддерживаются"));
}
