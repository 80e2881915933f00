/*
 * Keeps the table of twin classes with their interface GUIDs and answers questions about
 * inheritance and method order from Qt meta-objects. The table is built on first use, and the
 * lookups return pointers into it, which stay valid because it is a constant static.
 * InterfaceMethodOrder combines the other functions, climbing from an interface to its parents.
 */
#include "library/data/automation/AutomationInterfaces.h"

#include "library/core/automation/TwinMembers.h"
#include "library/data/automation/BackEndDatabaseTwins.h"
#include "library/data/automation/BackEndDatasetTwins.h"
#include "library/data/automation/CDatabaseInterface.h"
#include "library/data/automation/CDatabaseInterfaces.h"
#include "library/data/automation/CDataset.h"
#include "library/data/automation/CField.h"
#include "library/data/automation/CLinkedParams.h"

namespace {

template <class... Twins> QList<TAutomationInterface> InterfacesOf()
{
    // The pack expands in argument order, so the list keeps the order in which the classes are
    // named below.
    return {TAutomationInterface{&Twins::staticMetaObject, Twins::InterfaceId}...};
}

} // namespace

const QList<TAutomationInterface> &DataLayerInterfaces()
{
    static const QList<TAutomationInterface> interfaces =
        InterfacesOf<TCField, TCDataset, TCDatabaseInterfaces, TCDatabaseInterface, TCLinkedDatabase,
                     TCLinkedDatabaseItem, TCLinkedDatabaseFolder, TCLinkedDataset, TCLinkedParams, TCLinkedBDEDatabase,
                     TCLinkedADODatabase, TCLinkedRDSDatabase, TCLinkedRemoteDatabase, TCLinkedDispatchDatabase,
                     TCLinkedDCOMDatabase, TCLinkedOLEnterpriseDatabase, TCLinkedSocketDatabase, TCLinkedWebDatabase,
                     TCLinkedBDEDataset, TCLinkedBDETable, TCLinkedBDEQuery, TCLinkedBDEStoredProc,
                     TCLinkedADOCustomDataset, TCLinkedADODataset, TCLinkedADOTable, TCLinkedADOQuery,
                     TCLinkedADOStoredProc, TCLinkedClientDataset>();
    return interfaces;
}

const TAutomationInterface *FindDataLayerInterface(const QString &twin)
{
    for (const TAutomationInterface &entry : DataLayerInterfaces())
        if (entry.Name() == twin)
            return &entry;
    return nullptr;
}

const TAutomationInterface *ParentInterface(const TAutomationInterface &twin)
{
    // Starts above the twin itself and passes over base classes that are not in the table, so a
    // helper class between two interfaces does not break the chain.
    for (const QMetaObject *base = twin.Twin->superClass(); base; base = base->superClass())
        if (const TAutomationInterface *found = FindDataLayerInterface(QString::fromLatin1(base->className())))
            return found;
    return nullptr;
}

QStringList OwnInterfaceMethods(const TAutomationInterface &twin)
{
    QStringList names;
    for (const QByteArray &name : OwnTwinMethodNames(*twin.Twin))
        names << QString::fromLatin1(name);
    return names;
}

QStringList InterfaceMethodOrder(const QString &twin)
{
    const TAutomationInterface *entry = FindDataLayerInterface(twin);
    if (!entry)
        return {};
    const TAutomationInterface *parent = ParentInterface(*entry);
    // Recursion puts the farthest ancestor first. For TCLinkedDCOMDatabase the methods of
    // TCLinkedRemoteDatabase come before those of TCLinkedDispatchDatabase, and its own come last.
    // An unknown name gives an empty list.
    return (parent ? InterfaceMethodOrder(parent->Name()) : QStringList()) + OwnInterfaceMethods(*entry);
}
