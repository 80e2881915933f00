#pragma once

#include "platform/data/ado/ADOConnection.h"
#include "platform/data/ado/ADOQuery.h"
#include "platform/data/firebird/IBDatabase.h"
#include "platform/data/firebird/IBQuery.h"
#include "platform/data/firebird/IBTransaction.h"

#include <QObject>

// The import's data module: the connections to the source road-data database and to the
// target database, and the queries that the wizard and the import share. There is one, made
// at start-up before the wizard and owned by the application object.
class TImportDBModule : public QObject
{
    Q_OBJECT
public:
    explicit TImportDBModule(QObject *owner = nullptr);
    ~TImportDBModule() override;

    TIBDatabase IBDatabase;
    TIBTransaction IBTransaction;
    TIBQuery SourceQuery;
    TIBQuery SourceDictQuery;
    TIBQuery IBQuery1;
    TADOConnection ADOConnectionDest;
    TADOQuery DestDictQuery;
};

// The data module of the program; nullptr before it is made.
TImportDBModule *ImportDBModule();
