#include "import/engine/TargetConnectionLoss.h"

#include "platform/data/ADOConnection.h"

#include <QSqlError>
#include <QSqlQuery>

bool TargetConnectionLost(TADOConnection &connection, QString &cause)
{
    if (!connection.Connected())
        return false;
    QSqlQuery probe(connection.Database());
    if (probe.exec(QStringLiteral("SELECT 1")))
        return false;
    cause = probe.lastError().text().trimmed();
    connection.Close();
    return true;
}

std::unique_ptr<ETargetConnectionLost> AsTargetConnectionLoss(TADOConnection &connection, const Exception &error)
{
    QString cause;
    if (!TargetConnectionLost(connection, cause))
        return nullptr;
    QString message = error.Message();
    if (!cause.isEmpty() && !message.contains(cause))
        message += QStringLiteral(" (%1)").arg(cause);
    return std::make_unique<ETargetConnectionLost>(message);
}
