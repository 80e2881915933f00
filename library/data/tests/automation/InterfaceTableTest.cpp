#include "library/data/automation/AutomationInterfaces.h"
#include "library/data/automation/BackEndDatabaseTwins.h"
#include "library/data/automation/BackEndDatasetTwins.h"
#include "library/data/automation/CDatabaseInterface.h"
#include "library/data/automation/CDatabaseInterfaces.h"
#include "library/data/automation/CDataset.h"
#include "library/data/automation/CField.h"
#include "library/data/automation/CLinkedParams.h"

#include <gtest/gtest.h>

namespace {

struct Expected
{
    const char *Twin;
    TGUID ClassId;
    const char *Guid;
    int MethodCount;
    const char *FirstOwn;
    const char *Last;
};

// Fixed clients rely on these GUIDs and method orders; ADO tables took 60080048 long after
// their neighbours.
const Expected expected[] = {
    {"TCField", TCField::InterfaceId, "{60070006-170B-11D7-A13A-0050BF5A903A}", 37, "GetFieldName", "FocusControl"},
    {"TCDataset", TCDataset::InterfaceId, "{60070008-170B-11D7-A13A-0050BF5A903A}", 42, "GetFieldCount",
     "SetIndexName"},
    {"TCDatabaseInterfaces", TCDatabaseInterfaces::InterfaceId, "{60080010-170B-11D7-A13A-0050BF5A903A}", 15, "New",
     "GetItem"},
    {"TCDatabaseInterface", TCDatabaseInterface::InterfaceId, "{60080006-170B-11D7-A13A-0050BF5A903A}", 31,
     "SaveToFile", "GetId"},
    {"TCLinkedDatabase", TCLinkedDatabase::InterfaceId, "{6008000C-170B-11D7-A13A-0050BF5A903A}", 28, "GetImageIndex",
     "GetId"},
    {"TCLinkedDatabaseItem", TCLinkedDatabaseItem::InterfaceId, "{60080008-170B-11D7-A13A-0050BF5A903A}", 9,
     "GetImageIndex", "GetNativeObject"},
    {"TCLinkedDatabaseFolder", TCLinkedDatabaseFolder::InterfaceId, "{6008000A-170B-11D7-A13A-0050BF5A903A}", 15,
     "GetCount", "GetCanPaste"},
    {"TCLinkedDataset", TCLinkedDataset::InterfaceId, "{6008000E-170B-11D7-A13A-0050BF5A903A}", 31, "CreateDataset",
     "GetDataset"},
    {"TCLinkedParams", TCLinkedParams::InterfaceId, "{60080016-170B-11D7-A13A-0050BF5A903A}", 5, "GetCount",
     "SetValueByName"},
    {"TCLinkedBDEDatabase", TCLinkedBDEDatabase::InterfaceId, "{60080018-170B-11D7-A13A-0050BF5A903A}", 36,
     "GetDriverName", "SetAliasName"},
    {"TCLinkedADODatabase", TCLinkedADODatabase::InterfaceId, "{6008001C-170B-11D7-A13A-0050BF5A903A}", 30,
     "GetConnectionString", "SetConnectionString"},
    {"TCLinkedRDSDatabase", TCLinkedRDSDatabase::InterfaceId, "{6008001E-170B-11D7-A13A-0050BF5A903A}", 34,
     "GetComputerName", "SetInternetTimeout"},
    {"TCLinkedRemoteDatabase", TCLinkedRemoteDatabase::InterfaceId, "{60080020-170B-11D7-A13A-0050BF5A903A}", 29,
     "GetAppServer", "GetAppServer"},
    {"TCLinkedDispatchDatabase", TCLinkedDispatchDatabase::InterfaceId, "{60080024-170B-11D7-A13A-0050BF5A903A}", 33,
     "GetServerGuid", "SetServerName"},
    {"TCLinkedDCOMDatabase", TCLinkedDCOMDatabase::InterfaceId, "{60080026-170B-11D7-A13A-0050BF5A903A}", 35,
     "GetComputerName", "SetComputerName"},
    {"TCLinkedOLEnterpriseDatabase", TCLinkedOLEnterpriseDatabase::InterfaceId,
     "{60080028-170B-11D7-A13A-0050BF5A903A}", 37, "GetBrokerName", "SetComputerName"},
    {"TCLinkedSocketDatabase", TCLinkedSocketDatabase::InterfaceId, "{6008002A-170B-11D7-A13A-0050BF5A903A}", 41,
     "GetAddress", "SetPort"},
    {"TCLinkedWebDatabase", TCLinkedWebDatabase::InterfaceId, "{6008002C-170B-11D7-A13A-0050BF5A903A}", 45,
     "GetPassword", "SetAgent"},
    {"TCLinkedBDEDataset", TCLinkedBDEDataset::InterfaceId, "{6008002E-170B-11D7-A13A-0050BF5A903A}", 35,
     "GetAutoRefresh", "SetCachedUpdates"},
    {"TCLinkedBDETable", TCLinkedBDETable::InterfaceId, "{60080030-170B-11D7-A13A-0050BF5A903A}", 41, "GetTableName",
     "SetReadOnly"},
    {"TCLinkedBDEQuery", TCLinkedBDEQuery::InterfaceId, "{60080032-170B-11D7-A13A-0050BF5A903A}", 38,
     "GetRequestLive", "GetParams"},
    {"TCLinkedBDEStoredProc", TCLinkedBDEStoredProc::InterfaceId, "{60080034-170B-11D7-A13A-0050BF5A903A}", 38,
     "GetProcedureName", "GetParams"},
    {"TCLinkedADOCustomDataset", TCLinkedADOCustomDataset::InterfaceId, "{60080036-170B-11D7-A13A-0050BF5A903A}", 39,
     "GetCacheSize", "SetMaxRecords"},
    {"TCLinkedADODataset", TCLinkedADODataset::InterfaceId, "{60080038-170B-11D7-A13A-0050BF5A903A}", 45,
     "GetCommandText", "SetCommandType"},
    {"TCLinkedADOTable", TCLinkedADOTable::InterfaceId, "{60080048-170B-11D7-A13A-0050BF5A903A}", 45, "GetReadOnly",
     "SetTableName"},
    {"TCLinkedADOQuery", TCLinkedADOQuery::InterfaceId, "{6008003A-170B-11D7-A13A-0050BF5A903A}", 40, "GetParameters",
     "GetParameters"},
    {"TCLinkedADOStoredProc", TCLinkedADOStoredProc::InterfaceId, "{6008003C-170B-11D7-A13A-0050BF5A903A}", 41,
     "GetProcedureName", "SetProcedureName"},
    {"TCLinkedClientDataset", TCLinkedClientDataset::InterfaceId, "{60080046-170B-11D7-A13A-0050BF5A903A}", 35,
     "GetProviderName", "SetCommandText"},
};

TEST(InterfaceTableTest, EveryInterfaceKeepsItsGuidAndMethodOrder)
{
    ASSERT_EQ(DataLayerInterfaces().size(), qsizetype(std::size(expected)));
    for (const Expected &e : expected) {
        SCOPED_TRACE(e.Twin);
        const TAutomationInterface *entry = FindDataLayerInterface(QString::fromLatin1(e.Twin));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(GUIDToString(entry->Id), QString::fromLatin1(e.Guid));
        EXPECT_EQ(GUIDToString(e.ClassId), QString::fromLatin1(e.Guid));
        const QStringList order = InterfaceMethodOrder(entry->Twin);
        EXPECT_EQ(order.size(), e.MethodCount);
        EXPECT_EQ(order.value(order.size() - entry->Methods.size()), QString::fromLatin1(e.FirstOwn));
        EXPECT_EQ(order.value(order.size() - 1), QString::fromLatin1(e.Last));
    }
    // Folders and definitions begin with the nine item methods; the web twin ends as clients expect.
    EXPECT_EQ(InterfaceMethodOrder("TCLinkedDataset").mid(0, 9), InterfaceMethodOrder("TCLinkedDatabaseItem"));
    EXPECT_EQ(InterfaceMethodOrder("TCLinkedWebDatabase").mid(28),
              (QStringList{"GetAppServer", "GetServerGuid", "SetServerGuid", "GetServerName", "SetServerName",
                           "GetPassword", "SetPassword", "GetProxy", "SetProxy", "GetProxyByPass", "SetProxyByPass",
                           "GetURL", "SetURL", "GetUserName", "SetUserName", "GetAgent", "SetAgent"}));
}

} // namespace
