#pragma once

#include "platform/data/writeback/RecordWriter.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class TDataSet;

// What the connections share: the datasets working on them and the login hook.
class TCustomConnection : public QObject
{
    Q_OBJECT
public:
    // Asked for the user name and password before connecting when LoginPrompt is on.
    using LoginEvent = std::function<void(TCustomConnection &connection, QString &userName, QString &password)>;

    explicit TCustomConnection(QObject *owner = nullptr);
    ~TCustomConnection() override;

    // Without an OnLogin handler no prompt is ever shown.
    bool LoginPrompt() const { return loginPrompt; }
    void SetLoginPrompt(bool prompt) { loginPrompt = prompt; }
    LoginEvent OnLogin;

    // The open datasets of the connection, in the order they opened.
    int DataSetCount() const;
    TDataSet *DataSets(int index) const;
    void AttachDataSet(TDataSet *dataSet);
    void DetachDataSet(TDataSet *dataSet);
    // Reads the rest of every partly read cursor of the open datasets, so that another
    // statement on the connection or the end of a transaction cuts none of them off.
    void FetchOpenCursors();

    // Descriptions of tables read on this connection, kept until it closes.
    const TTableMetadata *KeptTableMetadata(const QString &table) const;
    void KeepTableMetadata(const QString &table, const TTableMetadata &metadata);

protected:
    // Closes the open datasets, last first, and forgets the table descriptions.
    void CloseDataSets();
    // Runs OnLogin when LoginPrompt is on and a handler is set.
    void Login(QString &userName, QString &password);

private:
    bool loginPrompt = true;
    QList<QPointer<TDataSet>> dataSets;
    QHash<QString, TTableMetadata> tableMetadata;
};
