#include "library/browsers/automation/CBrowserItem.h"
#include "library/browsers/automation/CBrowserItems.h"
#include "library/browsers/automation/CCalcField.h"
#include "library/browsers/automation/CCalcFields.h"
#include "library/data/automation/BackEndDatabaseTwins.h"
#include "library/data/automation/BackEndDatasetTwins.h"
#include "library/data/automation/CDataset.h"
#include "library/data/automation/CField.h"
#include "library/data/databases/LinkedDatabase.h"
#include "library/data/documents/DatabaseInterface.h"
#include "library/data/items/LinkedDatabaseFolder.h"
#include "library/data/items/LinkedDataset.h"
#include "library/data/registry/DatabaseInterfaceHolder.h"
#include "library/data/registry/LinkedClasses.h"
#include "library/toolbars/tests/macros/TwinWalk.h"
#include "platform/data/ado/ADOConnection.h"
#include "tools/roadscript/tests/DataUnitsOnce.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The linked-database classes of the back-ends, each holding one definition of every item
// class it takes.
const char *const DatabaseClasses[] = {"TLinkedBDEDatabase", "TLinkedADODatabase", "TLinkedRDSDatabase",
                                       "TLinkedDCOMDatabase", "TLinkedOLEnterpriseDatabase",
                                       "TLinkedSocketDatabase", "TLinkedWebDatabase"};

// A document of a holder with a database of every back-end class, the ADO one on an SQLite
// file with a table "roads", and an open dataset of that table with a browser item and a
// calculated field; the roots of the walk are their twins.
struct DataNatives
{
    DataNatives()
    {
        const QString file = folder.filePath(QStringLiteral("roads.db"));
        QFile(file).open(QIODevice::WriteOnly);
        TADOConnection connection;
        connection.SetLoginPrompt(false);
        connection.SetConnectionString(QStringLiteral("Provider=SQLite;Location=\"%1\"").arg(file));
        connection.Open();
        connection.Execute(QStringLiteral("create table roads (id integer primary key, name text, length real)"), {},
                           false);
        connection.Execute(QStringLiteral("insert into roads values (1, 'М-1', 2.5), (2, 'М-2', null)"), {}, false);
        connection.Close();

        document = NewDatabaseInterface(holder);
        for (const char *className : DatabaseClasses) {
            const TLinkedDatabaseClass *databaseClass = FindLinkedDatabaseClass(QString::fromLatin1(className));
            EXPECT_TRUE(databaseClass && databaseClass->Create) << className;
            if (!databaseClass || !databaseClass->Create)
                continue;
            QList<const TLinkedItemClass *> itemClasses;
            GetLinkedItemClasses(itemClasses, *databaseClass);
            AddDatabase(*databaseClass, itemClasses);
        }
        // The base classes, whose twins the back-ends' twins extend.
        AddDatabase(TLinkedDatabase::Class(), {&TLinkedDatabaseItem::Class(), &TLinkedDataset::Class()});
        OpenRoads(file);
    }

    void AddDatabase(const TLinkedDatabaseClass &databaseClass, const QList<const TLinkedItemClass *> &itemClasses)
    {
        TLinkedDatabase *database = databaseClass.Create(*document);
        database->SetLoginPrompt(false);
        for (const TLinkedItemClass *itemClass : itemClasses)
            if (itemClass->Create)
                items.push_back(itemClass->Create(*database, &database->Items()));
        databases.push_back(database);
    }

    void OpenRoads(const QString &file)
    {
        for (TLinkedDatabase *database : databases) {
            auto ado = std::dynamic_pointer_cast<TCLinkedADODatabase>(database->GetTwin());
            if (!ado)
                continue;
            ado->SetConnectionString(QStringLiteral("Provider=SQLite;Location=\"%1\"").arg(file));
            for (TLinkedDatabaseItem *item : items)
                if (auto table = std::dynamic_pointer_cast<TCLinkedADOTable>(item->GetTwin());
                    table && &table->Item()->Database() == database) {
                    table->SetTableName(QStringLiteral("roads"));
                    roadsDefinition = table;
                }
        }
        if (!roadsDefinition)
            return;
        browserItems = std::dynamic_pointer_cast<TCBrowserItems>(roadsDefinition->GetBrowserItems());
        if (browserItems) {
            browserItem = browserItems->Add();
            calcFields = browserItems->GetCalcFields();
            calcField = calcFields ? calcFields->Add() : nullptr;
        }
        dataset = roadsDefinition->CreateDataset();
        if (dataset) {
            dataset->Open();
            field = dataset->GetField(1);
        }
    }

    // The parts before their owners: walking an owner may free its parts (Delete, Clear).
    std::vector<std::shared_ptr<QObject>> Twins()
    {
        std::vector<std::shared_ptr<QObject>> twins{field, dataset, calcField, calcFields, browserItem, browserItems};
        for (TLinkedDatabaseItem *item : items)
            twins.push_back(item->GetTwin());
        for (TLinkedDatabase *database : databases) {
            twins.push_back(database->Items().GetTwin());
            twins.push_back(database->GetTwin());
        }
        twins.push_back(document->GetTwin());
        twins.push_back(holder.GetTwin());
        std::erase(twins, nullptr);
        return twins;
    }

    QTemporaryDir folder;
    TDatabaseInterfaceHolder holder;
    TDatabaseInterface *document = nullptr;
    std::vector<TLinkedDatabase *> databases;
    std::vector<TLinkedDatabaseItem *> items;
    std::shared_ptr<TCLinkedADOTable> roadsDefinition;
    std::shared_ptr<TCBrowserItems> browserItems;
    std::shared_ptr<TCBrowserItem> browserItem;
    std::shared_ptr<TCCalcFields> calcFields;
    std::shared_ptr<TCCalcField> calcField;
    std::shared_ptr<TCDataset> dataset;
    std::shared_ptr<TCField> field;
};

} // namespace

// Every twin class of the database-interface layer, its back-ends, browser items and
// calculated fields, reached from a document with a database of every kind (the abstract
// back-end twins are walked in their descendants), answers every
// member called from a script with well-formed, missing and wrong arguments, and again once
// its native object is gone: never a crash, never a hang, never an opaque value, and a
// TypeError for every argument that is not of the member's kind.
TEST(DataTwinWalk, EveryMemberOfEveryDataTwinAnswersAScriptAliveAndDead)
{
    EnsureDataUnits();
    // Members that write files (SaveToFile, SaveAs) write them in a folder of the test's own.
    QTemporaryDir files;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(files.path());
    QSet<QString> reached;
    {
        TScriptProject project;
        auto natives = std::make_unique<DataNatives>();
        TwinWalk walk(project);
        UserStandIn user;
        walk.Live(project, natives->Twins());
        natives.reset();
        walk.Again();
        reached = walk.ClassesReached();
    }
    QDir::setCurrent(previous);
    for (const char *name :
         {"TCDatabaseInterfaces", "TCDatabaseInterface", "TCLinkedDatabase", "TCLinkedDatabaseItem",
          "TCLinkedDatabaseFolder", "TCLinkedDataset", "TCLinkedParams", "TCDataset", "TCField",
          "TCLinkedBDEDatabase", "TCLinkedADODatabase", "TCLinkedRDSDatabase", "TCLinkedDCOMDatabase",
          "TCLinkedOLEnterpriseDatabase", "TCLinkedSocketDatabase", "TCLinkedWebDatabase", "TCLinkedBDETable",
          "TCLinkedBDEQuery", "TCLinkedBDEStoredProc", "TCLinkedADODataset", "TCLinkedADOTable", "TCLinkedADOQuery",
          "TCLinkedADOStoredProc", "TCLinkedClientDataset", "TCBrowserItems", "TCBrowserItem", "TCCalcFields",
          "TCCalcField"})
        EXPECT_TRUE(reached.contains(QString::fromLatin1(name))) << name << " was not reached";
    QCoreApplication::processEvents();
}
