#pragma once

#include "library/data/registry/DatabaseInterfaceHolder.h"

#include <QHash>
#include <QString>

#include <functional>
#include <utility>

// The holder of the database-interface documents a macro makes or opens. A database that asks
// for its login is answered by what the macro gave for it (Login), else by its stored user name
// without a password: a macro run never waits for a dialog. Lookups see the documents that
// Documents lists.
class TScriptDocumentHolder : public TDatabaseInterfaceHolder
{
public:
    explicit TScriptDocumentHolder(std::function<QList<TDatabaseInterface *>()> Documents);

    // The user name and password for the database of that name, in any document.
    void Login(const QString &DatabaseName, const QString &UserName, const QString &Password);

    void LoginDatabase(const QString &DatabaseName, QString &UserName, QString &Password, bool &Handled) override;
    void ListInterfaces(QList<TDatabaseInterface *> &List) override;

private:
    std::function<QList<TDatabaseInterface *>()> documents;
    QHash<QString, std::pair<QString, QString>> logins;
};
