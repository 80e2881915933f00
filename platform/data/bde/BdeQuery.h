#pragma once

#include "platform/data/dataset/DataSet.h"
#include "platform/data/bde/BdeDatabase.h"

#include <QPointer>


// A query on a BDE database: the SQL text with ":Name" parameters, every value bound. Running
// it opens a closed database. It can be edited only with RequestLive, and then only when it
// is a plain select of one table with its key. CachedUpdates and AutoRefresh are kept without
// effect: posts go straight through and nothing applies cached updates.
class TQuery : public TCustomQuery
{
    Q_OBJECT
public:
    explicit TQuery(QObject *owner = nullptr);

    TDatabase *Database() const { return database; }
    // A new database closes the query.
    void SetDatabase(TDatabase *newDatabase);
    bool RequestLive() const { return requestLive; }
    void SetRequestLive(bool on);
    bool CachedUpdates = false;
    bool AutoRefresh = false;

    // Connects the database; the statement itself is prepared when it first runs and kept
    // prepared by the connection. Raises EDatabaseError without a database.
    virtual void Prepare();

    bool CanModify() const override;

protected:
    FetchedResult Execute(const PositionalStatement &statement, const QVector<QVariant> &values,
                          bool wantRows) override;
    std::unique_ptr<TRecordCursor> OpenStatementCursor(const PositionalStatement &statement,
                                                       const QVector<QVariant> &values) override;
    TCustomConnection *CursorConnection() const override;
    std::unique_ptr<TRecordWriter> MakeRecordWriter() override;
    TDatabase &CheckedDatabase() const;
    // Whether live editing is asked for; tables always are.
    virtual bool LiveRequested() const { return requestLive; }

private:
    QPointer<TDatabase> database;
    bool requestLive = false;
};
