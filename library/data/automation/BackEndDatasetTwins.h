#pragma once

#include "library/data/automation/CLinkedDataset.h"

class TCLinkedParams;

// The twins of the back-ends' dataset definitions: each adds getter and setter pairs for its
// own settings after the definition methods, in the interface's order. Detached, the custom
// ADO twin answers ClientCursor True and CacheSize 1.

class TCLinkedBDEDataset : public TCLinkedDataset
{
    Q_OBJECT

public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{6008002E-170B-11D7-A13A-0050BF5A903A}");
    using TCLinkedDataset::TCLinkedDataset;
    Q_INVOKABLE bool GetAutoRefresh();
    Q_INVOKABLE void SetAutoRefresh(bool value);
    Q_INVOKABLE bool GetCachedUpdates();
    Q_INVOKABLE void SetCachedUpdates(bool value);
};

class TCLinkedBDETable : public TCLinkedBDEDataset
{
    Q_OBJECT

public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{60080030-170B-11D7-A13A-0050BF5A903A}");
    using TCLinkedBDEDataset::TCLinkedBDEDataset;
    Q_INVOKABLE QString GetTableName();
    Q_INVOKABLE void SetTableName(const QString &value);
    Q_INVOKABLE bool GetExclusive();
    Q_INVOKABLE void SetExclusive(bool value);
    Q_INVOKABLE bool GetReadOnly();
    Q_INVOKABLE void SetReadOnly(bool value);
};

class TCLinkedBDEQuery : public TCLinkedBDEDataset
{
    Q_OBJECT

public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{60080032-170B-11D7-A13A-0050BF5A903A}");
    using TCLinkedBDEDataset::TCLinkedBDEDataset;
    Q_INVOKABLE bool GetRequestLive();
    Q_INVOKABLE void SetRequestLive(bool value);
    // The twin of the current parameter list; ask again after the list is replaced.
    Q_INVOKABLE std::shared_ptr<TCLinkedParams> GetParams();
};

class TCLinkedBDEStoredProc : public TCLinkedBDEDataset
{
    Q_OBJECT

public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{60080034-170B-11D7-A13A-0050BF5A903A}");
    using TCLinkedBDEDataset::TCLinkedBDEDataset;
    Q_INVOKABLE QString GetProcedureName();
    // May replace the parameter list: twins of the old list then answer as detached.
    Q_INVOKABLE void SetProcedureName(const QString &value);
    // The twin of the current parameter list; ask again after the list is replaced.
    Q_INVOKABLE std::shared_ptr<TCLinkedParams> GetParams();
};

class TCLinkedADOCustomDataset : public TCLinkedDataset
{
    Q_OBJECT

public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{60080036-170B-11D7-A13A-0050BF5A903A}");
    using TCLinkedDataset::TCLinkedDataset;
    Q_INVOKABLE int GetCacheSize();
    // Values below 1 store 1.
    Q_INVOKABLE void SetCacheSize(int value);
    Q_INVOKABLE bool GetClientCursor();
    Q_INVOKABLE void SetClientCursor(bool value);
    Q_INVOKABLE int GetLockType();
    // Only 0 to 4; another value fails the call.
    Q_INVOKABLE void SetLockType(int value);
    Q_INVOKABLE int GetMaxRecords();
    Q_INVOKABLE void SetMaxRecords(int value);
};

class TCLinkedADODataset : public TCLinkedADOCustomDataset
{
    Q_OBJECT

public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{60080038-170B-11D7-A13A-0050BF5A903A}");
    using TCLinkedADOCustomDataset::TCLinkedADOCustomDataset;
    Q_INVOKABLE QString GetCommandText();
    Q_INVOKABLE void SetCommandText(const QString &value);
    Q_INVOKABLE int GetCommandTimeout();
    Q_INVOKABLE void SetCommandTimeout(int value);
    Q_INVOKABLE int GetCommandType();
    // Only 0 to 5; another value fails the call.
    Q_INVOKABLE void SetCommandType(int value);
};

class TCLinkedADOTable : public TCLinkedADOCustomDataset
{
    Q_OBJECT

public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{60080048-170B-11D7-A13A-0050BF5A903A}");
    using TCLinkedADOCustomDataset::TCLinkedADOCustomDataset;
    Q_INVOKABLE bool GetReadOnly();
    Q_INVOKABLE void SetReadOnly(bool value);
    Q_INVOKABLE bool GetTableDirect();
    Q_INVOKABLE void SetTableDirect(bool value);
    Q_INVOKABLE QString GetTableName();
    Q_INVOKABLE void SetTableName(const QString &value);
};

class TCLinkedADOQuery : public TCLinkedADOCustomDataset
{
    Q_OBJECT

public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{6008003A-170B-11D7-A13A-0050BF5A903A}");
    using TCLinkedADOCustomDataset::TCLinkedADOCustomDataset;
    // The twin of the current parameter list; ask again after the list is replaced.
    Q_INVOKABLE std::shared_ptr<TCLinkedParams> GetParameters();
};

class TCLinkedADOStoredProc : public TCLinkedADOCustomDataset
{
    Q_OBJECT

public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{6008003C-170B-11D7-A13A-0050BF5A903A}");
    using TCLinkedADOCustomDataset::TCLinkedADOCustomDataset;
    Q_INVOKABLE QString GetProcedureName();
    // May replace the parameter list.
    Q_INVOKABLE void SetProcedureName(const QString &value);
};

class TCLinkedClientDataset : public TCLinkedDataset
{
    Q_OBJECT

public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{60080046-170B-11D7-A13A-0050BF5A903A}");
    using TCLinkedDataset::TCLinkedDataset;
    Q_INVOKABLE QString GetProviderName();
    Q_INVOKABLE void SetProviderName(const QString &value);
    Q_INVOKABLE QString GetCommandText();
    Q_INVOKABLE void SetCommandText(const QString &value);
};
