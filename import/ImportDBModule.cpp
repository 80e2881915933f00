/*
 * Sets up the destination connection and the dictionary query that runs on it. The constructor
 * publishes the module through a file-level pointer, which ImportDBModule() hands out and which is
 * null while no module exists.
 */
#include "import/ImportDBModule.h"

namespace {

TImportDBModule *instance = nullptr;

} // namespace

TImportDBModule::TImportDBModule(QObject *owner)
    : QObject(owner), ADOConnectionDest(this), DestDictQuery(this)
{
    setObjectName(QStringLiteral("ImportDBModule"));
    ADOConnectionDest.setObjectName(QStringLiteral("ADOConnectionDest"));
    ADOConnectionDest.SetLoginPrompt(false);
    ADOConnectionDest.SetConnectionString(QStringLiteral("Provider=SQLOLEDB.1"));
    DestDictQuery.setObjectName(QStringLiteral("DestDictQuery"));
    DestDictQuery.SetConnection(&ADOConnectionDest);
    instance = this;
}

TImportDBModule::~TImportDBModule()
{
    // A module that a later one has replaced must not clear the pointer to its successor.
    if (instance == this)
        instance = nullptr;
}

TImportDBModule *ImportDBModule()
{
    return instance;
}
