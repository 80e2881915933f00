#include "library/data/automation/AutomationInterfaces.h"

#include "library/data/automation/BackEndDatabaseTwins.h"
#include "library/data/automation/BackEndDatasetTwins.h"
#include "library/data/automation/CDatabaseInterface.h"
#include "library/data/automation/CDatabaseInterfaces.h"
#include "library/data/automation/CDataset.h"
#include "library/data/automation/CField.h"
#include "library/data/automation/CLinkedParams.h"

namespace {

// Getter and setter pairs of the named properties, in order.
QStringList GetSet(const QStringList &names)
{
    QStringList methods;
    for (const QString &name : names)
        methods << QStringLiteral("Get") + name << QStringLiteral("Set") + name;
    return methods;
}

QList<TAutomationInterface> MakeInterfaces()
{
    return {
        {"TCField", TCField::InterfaceId, {},
         {"GetFieldName", "GetDisplayName", "GetDataType", "GetAlignment", "GetDefaultExpression", "GetDisplayWidth",
          "GetLookupDataSet", "GetLookupKeyFields", "GetLookupResultField", "GetKeyFields", "GetLookupCache",
          "GetOrigin", "GetReadOnly", "GetRequired", "GetVisible", "GetValue", "SetValue", "GetAsString",
          "SetAsString", "GetAsInteger", "SetAsInteger", "GetAsFloat", "SetAsFloat", "GetAsBoolean", "SetAsBoolean",
          "GetAsDateTime", "SetAsDateTime", "GetIsNull", "GetLookup", "GetDisplayText", "GetCalculated",
          "GetCanModify", "GetSize", "GetIsBlob", "Clear", "RefreshLookupList", "FocusControl"}},
        {"TCDataset", TCDataset::InterfaceId, {},
         {"GetFieldCount", "GetField", "Append", "Cancel", "CheckBrowseMode", "ClearFields", "Close", "Delete",
          "DisableControls", "Edit", "EnableControls", "FindField", "First", "Insert", "GetIsEmpty",
          "GetIsSequenced", "Last", "Locate", "MoveBy", "Next", "Open", "Post", "Prior", "Refresh", "GetBof",
          "GetBookmark", "GotoBookmark", "GetCanModify", "GetEof", "GetRecordCount", "GetRecNo", "SetRecNo",
          "GetFilter", "SetFilter", "GetFiltered", "SetFiltered", "GetActive", "SetActive", "FieldByDisplayName",
          "GetIndexNames", "GetIndexName", "SetIndexName"}},
        {"TCDatabaseInterfaces", TCDatabaseInterfaces::InterfaceId, {},
         {"New", "Open", "Remove", "Reload", "Clear", "InterfaceById", "InterfaceByName", "DatabaseById",
          "DatabaseByName", "DatasetById", "DatasetByName", "Paste", "GetCanPaste", "GetCount", "GetItem"}},
        {"TCDatabaseInterface", TCDatabaseInterface::InterfaceId, {},
         {"SaveToFile", "LoadFromFile", "Save", "SaveAs", "Open", "CopyToClipboard", "PasteFromClipboard",
          "GetCanPaste", "DatabaseByName", "DatabaseById", "Clear", "GetDatabaseCount", "GetDatabase",
          "GetFileName", "GetName", "SetName", "GetPassword", "SetPassword", "GetCopyright", "SetCopyright",
          "GetLocationText", "GetPasswordProtected", "GetModified", "SetModified", "GetAuthor", "SetAuthor",
          "GetNotes", "SetNotes", "GetIsUntitled", "GetInterfaces", "GetId"}},
        {"TCLinkedDatabase", TCLinkedDatabase::InterfaceId, {},
         {"GetImageIndex", "GetTypeCaption", "SelectItems", "ImportQueryFiles", "GetInterface", "ItemByName",
          "ItemById", "DatasetByName", "DatasetById", "Connect", "CheckConnected", "CheckClosed", "CopyToClipboard",
          "Open", "Close", "GetOpenCount", "GetItems", "GetName", "SetName", "GetIndex", "GetState", "GetStateText",
          "GetConnected", "GetLoginPrompt", "SetLoginPrompt", "GetKeepConnection", "SetKeepConnection", "GetId"}},
        {"TCLinkedDatabaseItem", TCLinkedDatabaseItem::InterfaceId, {},
         {"GetImageIndex", "GetTypeCaption", "CopyToClipboard", "GetDatabase", "GetParent", "GetId", "GetName",
          "SetName", "GetNativeObject"}},
        {"TCLinkedDatabaseFolder", TCLinkedDatabaseFolder::InterfaceId, "TCLinkedDatabaseItem",
         {"GetCount", "GetItem", "Clear", "AddFolder", "PasteItem", "GetCanPaste"}},
        {"TCLinkedDataset", TCLinkedDataset::InterfaceId, "TCLinkedDatabaseItem",
         {"CreateDataset", "GetState", "GetStateText", "GetDetailOnly", "SetDetailOnly", "GetSQL", "SetSQL",
          "GetFilter", "SetFilter", "GetFiltered", "SetFiltered", "GetFilterCaseInsensitive",
          "SetFilterCaseInsensitive", "GetFilterNoPartialCompare", "SetFilterNoPartialCompare", "GetBrowserItems",
          "SetBrowserItems", "SetBrowserItemsRef", "GetIndexName", "SetIndexName", "GetDatasetCount", "GetDataset"}},
        {"TCLinkedParams", TCLinkedParams::InterfaceId, {},
         {"GetCount", "GetValue", "SetValue", "GetValueByName", "SetValueByName"}},
        {"TCLinkedBDEDatabase", TCLinkedBDEDatabase::InterfaceId, "TCLinkedDatabase",
         GetSet({"DriverName", "Directory", "Params", "AliasName"})},
        {"TCLinkedADODatabase", TCLinkedADODatabase::InterfaceId, "TCLinkedDatabase", GetSet({"ConnectionString"})},
        {"TCLinkedRDSDatabase", TCLinkedRDSDatabase::InterfaceId, "TCLinkedDatabase",
         GetSet({"ComputerName", "ServerName", "InternetTimeout"})},
        {"TCLinkedRemoteDatabase", TCLinkedRemoteDatabase::InterfaceId, "TCLinkedDatabase", {"GetAppServer"}},
        {"TCLinkedDispatchDatabase", TCLinkedDispatchDatabase::InterfaceId, "TCLinkedRemoteDatabase",
         GetSet({"ServerGuid", "ServerName"})},
        {"TCLinkedDCOMDatabase", TCLinkedDCOMDatabase::InterfaceId, "TCLinkedDispatchDatabase",
         GetSet({"ComputerName"})},
        {"TCLinkedOLEnterpriseDatabase", TCLinkedOLEnterpriseDatabase::InterfaceId, "TCLinkedDispatchDatabase",
         GetSet({"BrokerName", "ComputerName"})},
        {"TCLinkedSocketDatabase", TCLinkedSocketDatabase::InterfaceId, "TCLinkedDispatchDatabase",
         GetSet({"Address", "Host", "InterceptGuid", "Port"})},
        {"TCLinkedWebDatabase", TCLinkedWebDatabase::InterfaceId, "TCLinkedDispatchDatabase",
         GetSet({"Password", "Proxy", "ProxyByPass", "URL", "UserName", "Agent"})},
        {"TCLinkedADOCustomDataset", TCLinkedADOCustomDataset::InterfaceId, "TCLinkedDataset",
         GetSet({"CacheSize", "ClientCursor", "LockType", "MaxRecords"})},
        {"TCLinkedADODataset", TCLinkedADODataset::InterfaceId, "TCLinkedADOCustomDataset",
         GetSet({"CommandText", "CommandTimeout", "CommandType"})},
        {"TCLinkedADOTable", TCLinkedADOTable::InterfaceId, "TCLinkedADOCustomDataset",
         GetSet({"ReadOnly", "TableDirect", "TableName"})},
        {"TCLinkedADOQuery", TCLinkedADOQuery::InterfaceId, "TCLinkedADOCustomDataset", {"GetParameters"}},
        {"TCLinkedClientDataset", TCLinkedClientDataset::InterfaceId, "TCLinkedDataset",
         GetSet({"ProviderName", "CommandText"})},
    };
}

} // namespace

const QList<TAutomationInterface> &DataLayerInterfaces()
{
    static const QList<TAutomationInterface> interfaces = MakeInterfaces();
    return interfaces;
}

const TAutomationInterface *FindDataLayerInterface(const QString &twin)
{
    for (const TAutomationInterface &entry : DataLayerInterfaces())
        if (entry.Twin == twin)
            return &entry;
    return nullptr;
}

QStringList InterfaceMethodOrder(const QString &twin)
{
    const TAutomationInterface *entry = FindDataLayerInterface(twin);
    if (!entry)
        return {};
    return InterfaceMethodOrder(entry->Parent) + entry->Methods;
}
