/*
 * Chooses the engine's lock folder once per process, by setting an environment variable that the
 * engine reads when it starts; it therefore has to run before the first connection.
 */
#include "platform/data/firebird/FirebirdEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QtGlobal>
#include <unistd.h>

namespace {

const char defaultLockFolder[] = "/tmp/firebird";

// The engine creates a missing folder itself; an existing one must be open to this user.
bool DefaultLockFolderUsable()
{
    const QFileInfo folder(QString::fromLatin1(defaultLockFolder));
    if (!folder.exists())
        return true;
    // Creating and opening lock files in a folder needs write and search permission together, so
    // all three rights are tested.
    return folder.isDir() && access(defaultLockFolder, R_OK | W_OK | X_OK) == 0;
}

QString PrivateLockFolder()
{
    return QDir::tempPath() + QStringLiteral("/firebird-") + QString::number(getuid());
}

void UseLockFolder(const QString &path)
{
    QDir().mkpath(path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("FIREBIRD_LOCK", QFile::encodeName(path));
}

} // namespace

void PrepareFirebirdEnvironment()
{
    // The static initialiser runs the lambda on the first call only, and later calls return at
    // once.
    static const bool prepared = [] {
        if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK") && !DefaultLockFolderUsable())
            UseLockFolder(PrivateLockFolder());
        return true;
    }();
    Q_UNUSED(prepared);
}
