/*
 * Answers database login requests from a table the macro fills beforehand, and lists documents by
 * calling the function given at construction, so each lookup sees the current set.
 */
#include "tools/roadscript/ScriptDocumentHolder.h"

TScriptDocumentHolder::TScriptDocumentHolder(std::function<QList<TDatabaseInterface *>()> Documents)
    : documents(std::move(Documents))
{
}

void TScriptDocumentHolder::Login(const QString &DatabaseName, const QString &UserName, const QString &Password)
{
    // A second login for the same name replaces the first.
    logins.insert(DatabaseName, {UserName, Password});
}

void TScriptDocumentHolder::LoginDatabase(const QString &DatabaseName, QString &UserName, QString &Password,
                                          bool &Handled)
{
    if (const auto given = logins.constFind(DatabaseName); given != logins.constEnd()) {
        UserName = given->first;
        Password = given->second;
    }
    // Set even when no login was given; the caller's user name and password then stay as they were
    // passed in.
    Handled = true;
}

void TScriptDocumentHolder::ListInterfaces(QList<TDatabaseInterface *> &List)
{
    List.append(documents());
}
