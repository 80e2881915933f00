/*
 * Gives automation clients the settings of the BDE, ADO and client dataset definitions, and
 * supplies the makers of those twins. An accessor takes the wrapped definition from Dataset(),
 * narrows it with As to the class that holds the setting, and passes the result with a small
 * callable to Ask for reading or Modify for writing. The second argument of Ask is the answer of a
 * detached twin, so it must have the setting's type and be a sensible value by itself.
 * AddBackEndDatasetTwins links the layer's class names to the twin classes implemented above it.
 */
#include "library/data/automation/BackEndDatasetTwins.h"

#include "library/data/automation/BackEndTwins.h"
#include "library/data/automation/CLinkedParams.h"
#include "library/data/backends/ado/LinkedADODataset.h"
#include "library/data/backends/ado/LinkedADOQuery.h"
#include "library/data/backends/ado/LinkedADOStoredProc.h"
#include "library/data/backends/ado/LinkedADOTable.h"
#include "library/data/backends/bde/LinkedBDEQuery.h"
#include "library/data/backends/bde/LinkedBDEStoredProc.h"
#include "library/data/backends/bde/LinkedBDETable.h"
#include "library/data/databases/LinkedDatabase.h"
#include "library/data/documents/DatabaseInterface.h"
#include "library/data/params/LinkedParams.h"
#include "library/data/remote/LinkedClientDataset.h"

namespace {

// The wrapped definition as its own class; nil once it is gone.
template <typename Inner> Inner *As(TLinkedDataset *dataset)
{
    // dynamic_cast gives nil both for a nil dataset and for one that is not an Inner, so the
    // callers need one nil case only. It also accepts classes derived from Inner, which lets an
    // accessor inherited by several twins ask just for the base that holds its setting.
    return dynamic_cast<Inner *>(dataset);
}

// Raises EDataLayerError unless value lies in 0 to last, both ends included; what names the
// setting in the message.
void CheckRange(int value, int last, const QString &what)
{
    // With last 4, the values 0 and 4 pass, while -1 and 5 raise.
    if (value < 0 || value > last)
        throw EDataLayerError(QStringLiteral("Недопустимое значение %1: %2").arg(what).arg(value));
}

using TCustom = TLinkedADOCustomDataset;
using TAdoDataset = TLinkedADODataset;
using TTable = TLinkedADOTable;
using TClient = TLinkedClientDataset;
using TBde = TLinkedBDEDataset;
using TBdeTable = TLinkedBDETable;
using TBdeQuery = TLinkedBDEQuery;
using TBdeProc = TLinkedBDEStoredProc;
using TAdoProc = TLinkedADOStoredProc;

} // namespace

// The table, query and stored procedure twins inherit this getter, so the cast names
// TLinkedBDEDataset and not a more exact class.
bool TCLinkedBDEDataset::GetAutoRefresh()
{
    return Ask(As<TBde>(Dataset()), false, [](TBde &d) { return d.AutoRefresh; });
}

void TCLinkedBDEDataset::SetAutoRefresh(bool value)
{
    // The flag is captured by value; the setters for strings capture by reference, which is valid
    // only while the setter runs, so such a callable must not be kept for later.
    Modify(As<TBde>(Dataset()), [value](TBde &d) { d.AutoRefresh = value; });
}

bool TCLinkedBDEDataset::GetCachedUpdates()
{
    return Ask(As<TBde>(Dataset()), false, [](TBde &d) { return d.CachedUpdates; });
}

void TCLinkedBDEDataset::SetCachedUpdates(bool value)
{
    Modify(As<TBde>(Dataset()), [value](TBde &d) { d.CachedUpdates = value; });
}

// A detached twin answers an empty string, which a caller cannot tell from a table name that is
// really empty.
QString TCLinkedBDETable::GetTableName()
{
    return Ask(As<TBdeTable>(Dataset()), QString(), [](TBdeTable &d) { return d.TableName; });
}

void TCLinkedBDETable::SetTableName(const QString &value)
{
    Modify(As<TBdeTable>(Dataset()), [&](TBdeTable &d) { d.TableName = value; });
}

bool TCLinkedBDETable::GetExclusive()
{
    // Exclusive and ReadOnly are fields of the table definition, so the cast has to reach
    // TLinkedBDETable; the wider TBde would not do here.
    return Ask(As<TBdeTable>(Dataset()), false, [](TBdeTable &d) { return d.Exclusive; });
}

void TCLinkedBDETable::SetExclusive(bool value)
{
    Modify(As<TBdeTable>(Dataset()), [value](TBdeTable &d) { d.Exclusive = value; });
}

bool TCLinkedBDETable::GetReadOnly()
{
    return Ask(As<TBdeTable>(Dataset()), false, [](TBdeTable &d) { return d.ReadOnly; });
}

void TCLinkedBDETable::SetReadOnly(bool value)
{
    Modify(As<TBdeTable>(Dataset()), [value](TBdeTable &d) { d.ReadOnly = value; });
}

bool TCLinkedBDEQuery::GetRequestLive()
{
    return Ask(As<TBdeQuery>(Dataset()), false, [](TBdeQuery &d) { return d.RequestLive; });
}

void TCLinkedBDEQuery::SetRequestLive(bool value)
{
    Modify(As<TBdeQuery>(Dataset()), [value](TBdeQuery &d) { d.RequestLive = value; });
}

// Wraps the list the definition holds at this moment. The twin is taken from the list's address,
// so it belongs to that list object and not to the query.
std::shared_ptr<TCLinkedParams> TCLinkedBDEQuery::GetParams()
{
    return Ask(As<TBdeQuery>(Dataset()), std::shared_ptr<TCLinkedParams>(),
               [](TBdeQuery &d) { return TwinAs<TCLinkedParams>(&d.Params()); });
}

QString TCLinkedBDEStoredProc::GetProcedureName()
{
    // Name and setter are methods here, unlike the plain TableName field of the table definition.
    return Ask(As<TBdeProc>(Dataset()), QString(), [](TBdeProc &d) { return d.ProcedureName(); });
}

void TCLinkedBDEStoredProc::SetProcedureName(const QString &value)
{
    // Goes through the definition's own setter because a new name may bring a new parameter list;
    // a client should call GetParams again afterwards.
    Modify(As<TBdeProc>(Dataset()), [&](TBdeProc &d) { d.SetProcedureName(value); });
}

std::shared_ptr<TCLinkedParams> TCLinkedBDEStoredProc::GetParams()
{
    // The empty pointer is the detached answer, so clients must test the result before using it.
    return Ask(As<TBdeProc>(Dataset()), std::shared_ptr<TCLinkedParams>(),
               [](TBdeProc &d) { return TwinAs<TCLinkedParams>(&d.Params()); });
}

// The detached answer is 1, the same as the smallest size the definition stores.
int TCLinkedADOCustomDataset::GetCacheSize()
{
    return Ask(As<TCustom>(Dataset()), 1, [](TCustom &d) { return d.CacheSize(); });
}

void TCLinkedADOCustomDataset::SetCacheSize(int value)
{
    // The value is passed on as given; raising one below 1 to 1 is left to the definition's
    // setter, so no range check stands here.
    Modify(As<TCustom>(Dataset()), [value](TCustom &d) { d.SetCacheSize(value); });
}

bool TCLinkedADOCustomDataset::GetClientCursor()
{
    // The one flag in these twins whose detached answer is true.
    return Ask(As<TCustom>(Dataset()), true, [](TCustom &d) { return d.ClientCursor; });
}

void TCLinkedADOCustomDataset::SetClientCursor(bool value)
{
    Modify(As<TCustom>(Dataset()), [value](TCustom &d) { d.ClientCursor = value; });
}

int TCLinkedADOCustomDataset::GetLockType()
{
    // The cast turns the definition's lock type into the plain number that clients see. The
    // detached answer 0 is also a valid lock type, so it does not prove that the twin is detached.
    return Ask(As<TCustom>(Dataset()), 0, [](TCustom &d) { return int(d.LockType()); });
}

void TCLinkedADOCustomDataset::SetLockType(int value)
{
    Modify(As<TCustom>(Dataset()), [value](TCustom &d) {
        // Checked before the setter is called, so a refused value leaves the definition as it was:
        // 4 is stored, 5 raises. The check is inside the callable and therefore needs a live
        // definition to run at all.
        CheckRange(value, 4, QStringLiteral("LockType"));
        d.SetLockType(value);
    });
}

int TCLinkedADOCustomDataset::GetMaxRecords()
{
    return Ask(As<TCustom>(Dataset()), 0, [](TCustom &d) { return d.MaxRecords; });
}

void TCLinkedADOCustomDataset::SetMaxRecords(int value)
{
    Modify(As<TCustom>(Dataset()), [value](TCustom &d) { d.MaxRecords = value; });
}

QString TCLinkedADODataset::GetCommandText()
{
    return Ask(As<TAdoDataset>(Dataset()), QString(), [](TAdoDataset &d) { return d.CommandText; });
}

// Only the text is assigned here; CommandType is a separate setting, and a client that changes the
// kind of command has to set both.
void TCLinkedADODataset::SetCommandText(const QString &value)
{
    Modify(As<TAdoDataset>(Dataset()), [&](TAdoDataset &d) { d.CommandText = value; });
}

int TCLinkedADODataset::GetCommandTimeout()
{
    return Ask(As<TAdoDataset>(Dataset()), 0, [](TAdoDataset &d) { return d.CommandTimeout; });
}

void TCLinkedADODataset::SetCommandTimeout(int value)
{
    Modify(As<TAdoDataset>(Dataset()), [value](TAdoDataset &d) { d.CommandTimeout = value; });
}

int TCLinkedADODataset::GetCommandType()
{
    return Ask(As<TAdoDataset>(Dataset()), 0, [](TAdoDataset &d) { return d.CommandType(); });
}

void TCLinkedADODataset::SetCommandType(int value)
{
    Modify(As<TAdoDataset>(Dataset()), [value](TAdoDataset &d) {
        // The upper limit is 5 here and 4 for LockType; the two limits are independent, so a
        // change to one must not be copied to the other.
        CheckRange(value, 5, QStringLiteral("CommandType"));
        d.SetCommandType(value);
    });
}

// Uses TTable, the ADO table; the BDE twin has a method of the same name that casts to TBdeTable.
// Mixing up the two aliases would still compile but the cast would give nil.
bool TCLinkedADOTable::GetReadOnly()
{
    return Ask(As<TTable>(Dataset()), false, [](TTable &d) { return d.ReadOnly; });
}

void TCLinkedADOTable::SetReadOnly(bool value)
{
    Modify(As<TTable>(Dataset()), [value](TTable &d) { d.ReadOnly = value; });
}

bool TCLinkedADOTable::GetTableDirect()
{
    return Ask(As<TTable>(Dataset()), false, [](TTable &d) { return d.TableDirect; });
}

void TCLinkedADOTable::SetTableDirect(bool value)
{
    Modify(As<TTable>(Dataset()), [value](TTable &d) { d.TableDirect = value; });
}

QString TCLinkedADOTable::GetTableName()
{
    return Ask(As<TTable>(Dataset()), QString(), [](TTable &d) { return d.TableName; });
}

void TCLinkedADOTable::SetTableName(const QString &value)
{
    Modify(As<TTable>(Dataset()), [&](TTable &d) { d.TableName = value; });
}

// Named GetParameters here but GetParams in the BDE twins. Clients call these methods by name, so
// the difference has to stay.
std::shared_ptr<TCLinkedParams> TCLinkedADOQuery::GetParameters()
{
    return Ask(As<TLinkedADOQuery>(Dataset()), std::shared_ptr<TCLinkedParams>(),
               [](TLinkedADOQuery &d) { return TwinAs<TCLinkedParams>(&d.Params()); });
}

QString TCLinkedADOStoredProc::GetProcedureName()
{
    return Ask(As<TAdoProc>(Dataset()), QString(), [](TAdoProc &d) { return d.ProcedureName(); });
}

void TCLinkedADOStoredProc::SetProcedureName(const QString &value)
{
    // The definition may swap its parameter list during this call, which is why the name is not
    // written to a field directly.
    Modify(As<TAdoProc>(Dataset()), [&](TAdoProc &d) { d.SetProcedureName(value); });
}

QString TCLinkedClientDataset::GetProviderName()
{
    return Ask(As<TClient>(Dataset()), QString(), [](TClient &d) { return d.ProviderName; });
}

void TCLinkedClientDataset::SetProviderName(const QString &value)
{
    Modify(As<TClient>(Dataset()), [&](TClient &d) { d.ProviderName = value; });
}

QString TCLinkedClientDataset::GetCommandText()
{
    // A client dataset has its own CommandText, apart from the one of TLinkedADODataset, hence the
    // cast to TClient.
    return Ask(As<TClient>(Dataset()), QString(), [](TClient &d) { return d.CommandText; });
}

void TCLinkedClientDataset::SetCommandText(const QString &value)
{
    Modify(As<TClient>(Dataset()), [&](TClient &d) { d.CommandText = value; });
}

namespace {

// Builds the maker for one twin class. The lambda captures nothing, so one maker can serve any
// number of datasets.
template <typename Twin> TDatasetTwinClass Make()
{
    // The return type is spelled out because make_shared gives a pointer to Twin, while the makers
    // in the table share the base type TComAutoObject. The twin gets the address of the dataset
    // and does not take ownership of it here.
    return [](TLinkedDataset &dataset) -> std::shared_ptr<TComAutoObject> { return std::make_shared<Twin>(&dataset); };
}

} // namespace

// Adds to the caller's table and leaves its other entries alone. The keys are plain strings, so
// the compiler does not notice when a layer class is renamed; the string must then be changed by
// hand. Inserting a name that is already present replaces its maker, so calling this twice does no
// harm.
void AddBackEndDatasetTwins(QHash<QString, TDatasetTwinClass> &table)
{
    // The base definitions have entries of their own next to the derived ones, here and for
    // TLinkedADOCustomDataset.
    table.insert(QStringLiteral("TLinkedBDEDataset"), Make<TCLinkedBDEDataset>());
    table.insert(QStringLiteral("TLinkedBDETable"), Make<TCLinkedBDETable>());
    table.insert(QStringLiteral("TLinkedBDEQuery"), Make<TCLinkedBDEQuery>());
    table.insert(QStringLiteral("TLinkedBDEStoredProc"), Make<TCLinkedBDEStoredProc>());
    table.insert(QStringLiteral("TLinkedADOCustomDataset"), Make<TCLinkedADOCustomDataset>());
    table.insert(QStringLiteral("TLinkedADODataset"), Make<TCLinkedADODataset>());
    table.insert(QStringLiteral("TLinkedADOTable"), Make<TCLinkedADOTable>());
    table.insert(QStringLiteral("TLinkedADOQuery"), Make<TCLinkedADOQuery>());
    table.insert(QStringLiteral("TLinkedADOStoredProc"), Make<TCLinkedADOStoredProc>());
    table.insert(QStringLiteral("TLinkedClientDataset"), Make<TCLinkedClientDataset>());
}
