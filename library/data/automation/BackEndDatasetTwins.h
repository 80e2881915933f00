#pragma once

#include "library/data/automation/CLinkedDataset.h"

class TCLinkedParams;

// The twins of the back-ends' dataset definitions: each adds getter and setter pairs for its
// own settings after the definition methods, in the interface's order. Detached, the custom
// ADO twin answers ClientCursor True and CacheSize 1.

class TCLinkedBDEDataset : public TCLinkedDataset
{
public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{6008002E-170B-11D7-A13A-0050BF5A903A}");
    using TCLinkedDataset::TCLinkedDataset;
    bool GetAutoRefresh();
    void SetAutoRefresh(bool value);
    bool GetCachedUpdates();
    void SetCachedUpdates(bool value);
};

class TCLinkedBDETable : public TCLinkedBDEDataset
{
public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{60080030-170B-11D7-A13A-0050BF5A903A}");
    using TCLinkedBDEDataset::TCLinkedBDEDataset;
    QString GetTableName();
    void SetTableName(const QString &value);
    bool GetExclusive();
    void SetExclusive(bool value);
    bool GetReadOnly();
    void SetReadOnly(bool value);
};

class TCLinkedBDEQuery : public TCLinkedBDEDataset
{
public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{60080032-170B-11D7-A13A-0050BF5A903A}");
    using TCLinkedBDEDataset::TCLinkedBDEDataset;
    bool GetRequestLive();
    void SetRequestLive(bool value);
    // The twin of the current parameter list; ask again after the list is replaced.
    std::shared_ptr<TCLinkedParams> GetParams();
};

class TCLinkedBDEStoredProc : public TCLinkedBDEDataset
{
public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{60080034-170B-11D7-A13A-0050BF5A903A}");
    using TCLinkedBDEDataset::TCLinkedBDEDataset;
    QString GetProcedureName();
    // May replace the parameter list: twins of the old list then answer as detached.
    void SetProcedureName(const QString &value);
    // The twin of the current parameter list; ask again after the list is replaced.
    std::shared_ptr<TCLinkedParams> GetParams();
};

class TCLinkedADOCustomDataset : public TCLinkedDataset
{
public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{60080036-170B-11D7-A13A-0050BF5A903A}");
    using TCLinkedDataset::TCLinkedDataset;
    int GetCacheSize();
    // Values below 1 store 1.
    void SetCacheSize(int value);
    bool GetClientCursor();
    void SetClientCursor(bool value);
    int GetLockType();
    // Only 0 to 4; another value fails the call.
    void SetLockType(int value);
    int GetMaxRecords();
    void SetMaxRecords(int value);
};

class TCLinkedADODataset : public TCLinkedADOCustomDataset
{
public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{60080038-170B-11D7-A13A-0050BF5A903A}");
    using TCLinkedADOCustomDataset::TCLinkedADOCustomDataset;
    QString GetCommandText();
    void SetCommandText(const QString &value);
    int GetCommandTimeout();
    void SetCommandTimeout(int value);
    int GetCommandType();
    // Only 0 to 5; another value fails the call.
    void SetCommandType(int value);
};

class TCLinkedADOTable : public TCLinkedADOCustomDataset
{
public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{60080048-170B-11D7-A13A-0050BF5A903A}");
    using TCLinkedADOCustomDataset::TCLinkedADOCustomDataset;
    bool GetReadOnly();
    void SetReadOnly(bool value);
    bool GetTableDirect();
    void SetTableDirect(bool value);
    QString GetTableName();
    void SetTableName(const QString &value);
};

class TCLinkedADOQuery : public TCLinkedADOCustomDataset
{
public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{6008003A-170B-11D7-A13A-0050BF5A903A}");
    using TCLinkedADOCustomDataset::TCLinkedADOCustomDataset;
    // The twin of the current parameter list; ask again after the list is replaced.
    std::shared_ptr<TCLinkedParams> GetParameters();
};

class TCLinkedADOStoredProc : public TCLinkedADOCustomDataset
{
public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{6008003C-170B-11D7-A13A-0050BF5A903A}");
    using TCLinkedADOCustomDataset::TCLinkedADOCustomDataset;
    QString GetProcedureName();
    // May replace the parameter list.
    void SetProcedureName(const QString &value);
};

class TCLinkedClientDataset : public TCLinkedDataset
{
public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{60080046-170B-11D7-A13A-0050BF5A903A}");
    using TCLinkedDataset::TCLinkedDataset;
    QString GetProviderName();
    void SetProviderName(const QString &value);
    QString GetCommandText();
    void SetCommandText(const QString &value);
};
