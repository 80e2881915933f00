#include "import/engine/TargetConnectionLoss.h"

#include "platform/data/ado/ADOConnection.h"
#include "platform/data/statements/QtStatement.h"

#include <QSqlError>
#include <QSqlQuery>

bool TargetConnectionLost(TADOConnection &connection, QString &cause)
{
    if (!connection.Connected())
        return false;
    QSqlQuery probe(connection.Database());
    if (probe.exec(QStringLiteral("SELECT 1")))
        return false;
    cause = QtErrorCause(probe.lastError());
    connection.Close();
    return true;
}

std::unique_ptr<ETargetConnectionLost> AsTargetConnectionLoss(TADOConnection &connection, const Exception &error)
{
    QString cause;
    if (!TargetConnectionLost(connection, cause))
        return nullptr;
    // A statement of the lost connection failed with the server's own words, which the probe
    // no longer gets; the statement itself tells the operator nothing.
    if (const auto *statement = dynamic_cast<const EStatementError *>(&error); statement && !statement->Cause().isEmpty())
        cause = statement->Cause();
    return std::make_unique<ETargetConnectionLost>(
        QStringLiteral("Потеряно соединение с базой данных QuelmInfo (Road): %1").arg(cause));
}
