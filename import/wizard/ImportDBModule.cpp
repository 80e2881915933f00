/*
 * Wires one set of database components together and publishes the object that holds them through a
 * file-level pointer. The three source queries share one connection and one transaction, while the
 * target query has an ADO connection of its own. The constructor only sets properties, so
 * connection details must be completed before the queries are used.
 */
#include "import/wizard/ImportDBModule.h"

namespace {

TImportDBModule *instance = nullptr;

} // namespace

TImportDBModule::TImportDBModule(QObject *owner)
    : QObject(owner), IBDatabase(this), IBTransaction(this), SourceQuery(this),
      SourceDictQuery(this), IBQuery1(this), ADOConnectionDest(this), DestDictQuery(this)
{
    setObjectName(QStringLiteral("ImportDBModule"));
    // The source is read in the ANSI code page 1251; the wizard sets the file, user and
    // password.
    IBDatabase.setObjectName(QStringLiteral("IBDatabase"));
    IBDatabase.SetLoginPrompt(false);
    IBDatabase.SetParams({QStringLiteral("user_name="), QStringLiteral("password="),
                          QStringLiteral("lc_ctype=WIN1251")});
    IBTransaction.setObjectName(QStringLiteral("IBTransaction"));
    IBTransaction.SetDefaultDatabase(&IBDatabase);
    IBDatabase.SetDefaultTransaction(&IBTransaction);
    for (TIBQuery *query : {&SourceQuery, &SourceDictQuery, &IBQuery1}) {
        query->SetDatabase(&IBDatabase);
        query->SetTransaction(&IBTransaction);
    }
    SourceQuery.setObjectName(QStringLiteral("SourceQuery"));
    SourceDictQuery.setObjectName(QStringLiteral("SourceDictQuery"));
    IBQuery1.setObjectName(QStringLiteral("IBQuery1"));
    ADOConnectionDest.setObjectName(QStringLiteral("ADOConnectionDest"));
    ADOConnectionDest.SetLoginPrompt(false);
    ADOConnectionDest.SetConnectionString(QStringLiteral("Provider=SQLOLEDB.1"));
    DestDictQuery.setObjectName(QStringLiteral("DestDictQuery"));
    DestDictQuery.SetConnection(&ADOConnectionDest);
    instance = this;
}

TImportDBModule::~TImportDBModule()
{
    // A module made later takes over the pointer, so destroying an earlier one must leave it
    // alone. The pointer is cleared before the connections go, because members are destroyed after
    // this body.
    if (instance == this)
        instance = nullptr;
}

TImportDBModule *ImportDBModule()
{
    return instance;
}
