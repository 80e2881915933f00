/*
 * Checks the interface table of the data automation layer against a hand-written copy of what
 * existing clients expect. PartInterfaces holds that copy, one row for each interface, with GetSet
 * spelling out the rows made of plain property pairs. The test looks up each row by name in the
 * layer and compares GUID, parent and the methods the interface adds, after ScriptMembers has
 * taken out what scripts do not see. Two further checks read whole method lists, inherited part
 * included. Since clients depend on the order, a method moved within a row is as much a break as
 * one removed.
 */
#include "library/data/automation/AutomationInterfaces.h"

#include <gtest/gtest.h>

namespace {

// An interface as fixed clients know it: its GUID, the interface it extends and the methods it
// adds, in the order they call them by.
struct PartInterface
{
    // Key of the row: the test finds the layer's entry by this name and prints it with a failure.
    // Parent refers to other rows by the same name.
    const char *Twin;
    // Compared as text with GUIDToString, so braces, hyphens and upper-case hex digits have to
    // match its format exactly.
    const char *Guid;
    // Null, written {} in the table, for an interface that extends none of the others.
    // QString::fromLatin1 turns null into an empty string, which equals the QString() the test
    // uses when no parent is found.
    const char *Parent;
    // Only what this interface adds. Inherited methods stand in the parent's row, so a method
    // added to a base is entered once and not in each descendant.
    QStringList Methods;
};

// Getter and setter pairs of the named properties, in order.
QStringList GetSet(const QStringList &names)
{
    // The getter comes directly before its setter, and pairs follow the order of the names:
    // {"ServerGuid", "ServerName"} gives GetServerGuid, SetServerGuid, GetServerName,
    // SetServerName. Properties without a setter do not fit and are written out or appended, as
    // GetParams is after the RequestLive pair.
    QStringList methods;
    for (const QString &name : names)
        methods << QStringLiteral("Get") + name << QStringLiteral("Set") + name;
    return methods;
}

// The interfaces of the layer as clients rely on them; ADO tables took 60080048 long after
// their neighbours.
const QList<PartInterface> &PartInterfaces()
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid and the loop in the test does not rebuild the lists. The order of rows is free,
    // because entries are found by name; the order of methods inside a row is not.
    static const QList<PartInterface> interfaces{
        {"TCField",
         "{60070006-170B-11D7-A13A-0050BF5A903A}",
         {},
         {"GetFieldName",
          "GetDisplayName",
          "GetDataType",
          "GetAlignment",
          "GetDefaultExpression",
          "GetDisplayWidth",
          "GetLookupDataSet",
          "GetLookupKeyFields",
          "GetLookupResultField",
          "GetKeyFields",
          "GetLookupCache",
          "GetOrigin",
          "GetReadOnly",
          "GetRequired",
          "GetVisible",
          "GetValue",
          "SetValue",
          "GetAsString",
          "SetAsString",
          "GetAsInteger",
          "SetAsInteger",
          "GetAsFloat",
          "SetAsFloat",
          "GetAsBoolean",
          "SetAsBoolean",
          "GetAsDateTime",
          "SetAsDateTime",
          "GetIsNull",
          "GetLookup",
          "GetDisplayText",
          "GetCalculated",
          "GetCanModify",
          "GetSize",
          "GetIsBlob",
          "Clear",
          "RefreshLookupList",
          "FocusControl"}},
        {"TCDataset",
         "{60070008-170B-11D7-A13A-0050BF5A903A}",
         {},
         {"GetFieldCount",
          "GetField",
          "Append",
          "Cancel",
          "CheckBrowseMode",
          "ClearFields",
          "Close",
          "Delete",
          "DisableControls",
          "Edit",
          "EnableControls",
          "FindField",
          "First",
          "Insert",
          "GetIsEmpty",
          "GetIsSequenced",
          "Last",
          "Locate",
          "MoveBy",
          "Next",
          "Open",
          "Post",
          "Prior",
          "Refresh",
          "GetBof",
          "GetBookmark",
          "GotoBookmark",
          "GetCanModify",
          "GetEof",
          "GetRecordCount",
          "GetRecNo",
          "SetRecNo",
          "GetFilter",
          "SetFilter",
          "GetFiltered",
          "SetFiltered",
          "GetActive",
          "SetActive",
          "FieldByDisplayName",
          "GetIndexNames",
          "GetIndexName",
          "SetIndexName"}},
        {"TCDatabaseInterfaces",
         "{60080010-170B-11D7-A13A-0050BF5A903A}",
         {},
         {"New", "Open", "Remove", "Reload", "Clear", "InterfaceById", "InterfaceByName", "DatabaseById",
          "DatabaseByName", "DatasetById", "DatasetByName", "Paste", "GetCanPaste", "GetCount", "GetItem"}},
        {"TCDatabaseInterface",
         "{60080006-170B-11D7-A13A-0050BF5A903A}",
         {},
         {"SaveToFile",
          "LoadFromFile",
          "Save",
          "SaveAs",
          "Open",
          "CopyToClipboard",
          "PasteFromClipboard",
          "GetCanPaste",
          "DatabaseByName",
          "DatabaseById",
          "Clear",
          "GetDatabaseCount",
          "GetDatabase",
          "GetFileName",
          "GetName",
          "SetName",
          "GetPassword",
          "SetPassword",
          "GetCopyright",
          "SetCopyright",
          "GetLocationText",
          "GetPasswordProtected",
          "GetModified",
          "SetModified",
          "GetAuthor",
          "SetAuthor",
          "GetNotes",
          "SetNotes",
          "GetIsUntitled",
          "GetInterfaces",
          "GetId"}},
        {"TCLinkedDatabase",
         "{6008000C-170B-11D7-A13A-0050BF5A903A}",
         {},
         {"GetImageIndex",
          "GetTypeCaption",
          "SelectItems",
          "ImportQueryFiles",
          "GetInterface",
          "ItemByName",
          "ItemById",
          "DatasetByName",
          "DatasetById",
          "Connect",
          "CheckConnected",
          "CheckClosed",
          "CopyToClipboard",
          "Open",
          "Close",
          "GetOpenCount",
          "GetItems",
          "GetName",
          "SetName",
          "GetIndex",
          "GetState",
          "GetStateText",
          "GetConnected",
          "GetLoginPrompt",
          "SetLoginPrompt",
          "GetKeepConnection",
          "SetKeepConnection",
          "GetId"}},
        {"TCLinkedDatabaseItem",
         "{60080008-170B-11D7-A13A-0050BF5A903A}",
         {},
         {"GetImageIndex", "GetTypeCaption", "CopyToClipboard", "GetDatabase", "GetParent", "GetId", "GetName",
          "SetName", "GetNativeObject"}},
        {"TCLinkedDatabaseFolder",
         "{6008000A-170B-11D7-A13A-0050BF5A903A}",
         "TCLinkedDatabaseItem",
         {"GetCount", "GetItem", "Clear", "AddFolder", "PasteItem", "GetCanPaste"}},
        {"TCLinkedDataset",
         "{6008000E-170B-11D7-A13A-0050BF5A903A}",
         "TCLinkedDatabaseItem",
         {"CreateDataset",
          "GetState",
          "GetStateText",
          "GetDetailOnly",
          "SetDetailOnly",
          "GetSQL",
          "SetSQL",
          "GetFilter",
          "SetFilter",
          "GetFiltered",
          "SetFiltered",
          "GetFilterCaseInsensitive",
          "SetFilterCaseInsensitive",
          "GetFilterNoPartialCompare",
          "SetFilterNoPartialCompare",
          "GetBrowserItems",
          "SetBrowserItems",
          "SetBrowserItemsRef",
          "GetIndexName",
          "SetIndexName",
          "GetDatasetCount",
          "GetDataset"}},
        {"TCLinkedParams",
         "{60080016-170B-11D7-A13A-0050BF5A903A}",
         {},
         {"GetCount", "GetValue", "SetValue", "GetValueByName", "SetValueByName"}},
        {"TCLinkedBDEDatabase", "{60080018-170B-11D7-A13A-0050BF5A903A}", "TCLinkedDatabase",
         GetSet({"DriverName", "Directory", "Params", "AliasName"})},
        {"TCLinkedADODatabase", "{6008001C-170B-11D7-A13A-0050BF5A903A}", "TCLinkedDatabase", GetSet({"ConnectionString"})},
        {"TCLinkedRDSDatabase", "{6008001E-170B-11D7-A13A-0050BF5A903A}", "TCLinkedDatabase",
         GetSet({"ComputerName", "ServerName", "InternetTimeout"})},
        {"TCLinkedRemoteDatabase", "{60080020-170B-11D7-A13A-0050BF5A903A}", "TCLinkedDatabase", {"GetAppServer"}},
        {"TCLinkedDispatchDatabase", "{60080024-170B-11D7-A13A-0050BF5A903A}", "TCLinkedRemoteDatabase",
         GetSet({"ServerGuid", "ServerName"})},
        {"TCLinkedDCOMDatabase", "{60080026-170B-11D7-A13A-0050BF5A903A}", "TCLinkedDispatchDatabase",
         GetSet({"ComputerName"})},
        {"TCLinkedOLEnterpriseDatabase", "{60080028-170B-11D7-A13A-0050BF5A903A}", "TCLinkedDispatchDatabase",
         GetSet({"BrokerName", "ComputerName"})},
        {"TCLinkedSocketDatabase", "{6008002A-170B-11D7-A13A-0050BF5A903A}", "TCLinkedDispatchDatabase",
         GetSet({"Address", "Host", "InterceptGuid", "Port"})},
        {"TCLinkedWebDatabase", "{6008002C-170B-11D7-A13A-0050BF5A903A}", "TCLinkedDispatchDatabase",
         GetSet({"Password", "Proxy", "ProxyByPass", "URL", "UserName", "Agent"})},
        {"TCLinkedBDEDataset", "{6008002E-170B-11D7-A13A-0050BF5A903A}", "TCLinkedDataset",
         GetSet({"AutoRefresh", "CachedUpdates"})},
        {"TCLinkedBDETable", "{60080030-170B-11D7-A13A-0050BF5A903A}", "TCLinkedBDEDataset",
         GetSet({"TableName", "Exclusive", "ReadOnly"})},
        {"TCLinkedBDEQuery", "{60080032-170B-11D7-A13A-0050BF5A903A}", "TCLinkedBDEDataset",
         GetSet({"RequestLive"}) << "GetParams"},
        {"TCLinkedBDEStoredProc", "{60080034-170B-11D7-A13A-0050BF5A903A}", "TCLinkedBDEDataset",
         GetSet({"ProcedureName"}) << "GetParams"},
        {"TCLinkedADOCustomDataset", "{60080036-170B-11D7-A13A-0050BF5A903A}", "TCLinkedDataset",
         GetSet({"CacheSize", "ClientCursor", "LockType", "MaxRecords"})},
        {"TCLinkedADODataset", "{60080038-170B-11D7-A13A-0050BF5A903A}", "TCLinkedADOCustomDataset",
         GetSet({"CommandText", "CommandTimeout", "CommandType"})},
        {"TCLinkedADOTable", "{60080048-170B-11D7-A13A-0050BF5A903A}", "TCLinkedADOCustomDataset",
         GetSet({"ReadOnly", "TableDirect", "TableName"})},
        {"TCLinkedADOQuery", "{6008003A-170B-11D7-A13A-0050BF5A903A}", "TCLinkedADOCustomDataset", {"GetParameters"}},
        {"TCLinkedADOStoredProc", "{6008003C-170B-11D7-A13A-0050BF5A903A}", "TCLinkedADOCustomDataset",
         GetSet({"ProcedureName"})},
        {"TCLinkedClientDataset", "{60080046-170B-11D7-A13A-0050BF5A903A}", "TCLinkedDataset",
         GetSet({"ProviderName", "CommandText"})},
    };
    return interfaces;
}

// A member that hands out an address is for native clients only: scripts do not see it.
QStringList ScriptMembers(QStringList methods)
{
    // The list was passed by value, so the row in the table keeps its full method list. For
    // TCLinkedDatabaseItem nine methods become eight; a list without this name comes back
    // unchanged.
    methods.removeAll(QStringLiteral("GetNativeObject"));
    return methods;
}

// Walks the expected rows and not the layer's own table, so an entry that was renamed there shows
// up as a failed lookup. Adding an interface to the layer calls for a row in PartInterfaces as
// well, or the size check stops the test.
TEST(InterfaceTableTest, EveryTwinDeclaresItsInterfaceWithItsGuidParentAndMethodOrder)
{
    // The loop alone would not notice an interface that the layer has and the rows lack. The equal
    // count covers that case, provided no twin is entered twice.
    ASSERT_EQ(DataLayerInterfaces().size(), PartInterfaces().size());
    for (const PartInterface &part : PartInterfaces()) {
        // Every failure inside this pass of the loop is reported with the name of the twin, as the
        // compared GUIDs and lists do not tell which row they belong to.
        SCOPED_TRACE(part.Twin);
        const TAutomationInterface *entry = FindDataLayerInterface(QString::fromLatin1(part.Twin));
        // ASSERT and not EXPECT, because the lines below dereference the entry.
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(GUIDToString(entry->Id), QString::fromLatin1(part.Guid));
        const TAutomationInterface *parent = ParentInterface(*entry);
        // An interface without a parent yields an empty name on both sides, so a parent gained by
        // accident fails here just as a wrong one does.
        EXPECT_EQ(parent ? parent->Name() : QString(), QString::fromLatin1(part.Parent));
        // List equality compares element by element, so two swapped methods fail even though the
        // set of names is the same.
        EXPECT_EQ(OwnInterfaceMethods(*entry), ScriptMembers(part.Methods));
    }
    // Folders and definitions begin with the item methods; the web twin ends as clients expect.
    EXPECT_EQ(InterfaceMethodOrder("TCLinkedDataset").mid(0, 8), InterfaceMethodOrder("TCLinkedDatabaseItem"));
    // Skips the 28 methods of TCLinkedDatabase. What is left runs down the chain of parents: one
    // method from TCLinkedRemoteDatabase, four from TCLinkedDispatchDatabase and the twelve of the
    // web twin itself, 17 in all. A method added to TCLinkedDatabase shifts this offset, so the
    // number has to change with that row.
    EXPECT_EQ(InterfaceMethodOrder("TCLinkedWebDatabase").mid(28),
              (QStringList{"GetAppServer", "GetServerGuid", "SetServerGuid", "GetServerName", "SetServerName",
                           "GetPassword", "SetPassword", "GetProxy", "SetProxy", "GetProxyByPass", "SetProxyByPass",
                           "GetURL", "SetURL", "GetUserName", "SetUserName", "GetAgent", "SetAgent"}));
}

} // namespace
