#pragma once

#include "library/core/automation/ComAutoObject.h"
#include "library/data/registry/LinkedClasses.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class TCustomConnection;
class TDatabaseInterface;
class TLinkedDatabaseFolder;
class TLinkedDatabaseItem;
class TLinkedDataset;
class TPropertyStream;
class TStream;
class TProperties;
class TProperty;

// States of a linked database's connection.
enum TLinkedDatabaseState : std::uint8_t { ldsDisconnected = 0, ldsConnected = 1, ldsError = 2 };

// One database of a document, reached through its back-end's connection. Made through its
// class (TLinkedDatabaseClass::Create): it takes the first free name and id of the document,
// joins the document's list and marks it modified. The back-end hands over its connection
// (SetConnection) and answers whether it is connected and how to connect it.
class TLinkedDatabase : public TAutomationObjectHolder
{
public:
    static const TLinkedDatabaseClass &Class();

    TLinkedDatabase(TDatabaseInterface &document, const TLinkedDatabaseClass &databaseClass);
    // Frees the connection and the item tree and leaves the document's list, without marking
    // the document modified.
    virtual ~TLinkedDatabase();
    TLinkedDatabase(const TLinkedDatabase &) = delete;
    TLinkedDatabase &operator=(const TLinkedDatabase &) = delete;

    const TLinkedDatabaseClass &ClassType() const { return databaseClass; }
    TDatabaseInterface &Interface() const { return document; }
    TLinkedDatabaseFolder &Items() const { return *items; }
    TCustomConnection *Connection() const { return connection.get(); }
    // Frees the previous connection and owns the new one.
    void SetConnection(std::unique_ptr<TCustomConnection> newConnection);

    const QString &Name() const { return name; }
    // Stores the name and marks the document modified.
    void SetName(const QString &value);
    int Id() const { return id; }
    void SetId(int value) { id = value; }
    bool KeepConnection() const { return keepConnection; }
    // Marks the document modified when the value changes.
    void SetKeepConnection(bool value);
    const QString &LastError() const { return lastError; }
    int OpenCount() const { return openCount; }
    int GetIndex() const;

    virtual bool GetConnected() const;
    // Connecting never raises: a failure is State 2 with LastError. Disconnecting first closes
    // the connection's datasets, last first.
    virtual void SetConnected(bool value);
    std::uint8_t GetState();
    void Connect();
    void CheckConnected();
    void CheckClosed();
    void Open();
    void Close();
    void Disconnect();
    void Reconnect();
    QString GetStateText();
    bool GetLoginPrompt() const;
    void SetLoginPrompt(bool value);

    // Depth-first search of the tree below the root folder (the root is never a result).
    TLinkedDatabaseItem *FindItemById(int id, const TLinkedDatabaseItem *except = nullptr) const;
    TLinkedDatabaseItem *FindItemByName(const QString &name, const TLinkedDatabaseItem *except = nullptr) const;
    TLinkedDataset *FindDatasetById(int id, const TLinkedDatabaseItem *except = nullptr) const;
    TLinkedDataset *FindDatasetByName(const QString &name, const TLinkedDatabaseItem *except = nullptr) const;
    // The definitions by name, case-insensitively sorted; of names differing only in case the
    // first met stays. Each line's definition is at the same index of datasets.
    void GetDatasets(QStringList &names, QList<TLinkedDataset *> &datasets) const;
    int GetOpenDatasetCount() const;

    // Lets the user pick tables and procedures and adds definitions for them; none in the base.
    virtual bool SelectItems(TLinkedDatabaseFolder &folder);
    // Lets the user pick .sql files and adds a query definition for each to folder.
    bool ImportQueryFiles(TLinkedDatabaseFolder &folder);
    // The "Проверить" button: Open and Close, then a success message or an error box.
    void TestConnection();
    void CopyToClipboard();

    // The page "Общие" of the database, and applying an edited row of it.
    virtual void FillProperties(TProperties &properties);
    virtual void PropertyChanged(TProperty &property);
    virtual void SaveToPropertyStream(TPropertyStream &ps);
    virtual void LoadFromPropertyStream(TPropertyStream &ps);
    virtual void ReadOldFormat(TStream &stream);

protected:
    // Its automation twin, made on first request.
    std::shared_ptr<TComAutoObject> CreateTwin() override;

protected:
    // The back-end's connection switch; raises when connecting fails.
    virtual void SetConnectionConnected(bool value);
    // Lets a back-end reword the text of a failed connect.
    virtual void AdjustErrorMessage(QString &message);

private:
    const TLinkedDatabaseClass &databaseClass;
    TDatabaseInterface &document;
    std::unique_ptr<TCustomConnection> connection;
    TLinkedDatabaseFolder *items = nullptr;
    QString name;
    bool keepConnection = false;
    std::uint8_t state = ldsDisconnected;
    QString lastError;
    int openCount = 0;
    int id = 0;
};
