#pragma once

#include "platform/data/dataset/DataSource.h"

#include <QPointer>

// A dataset whose records live in memory only: CreateDataSet makes it empty from its
// FieldDefs (or, without any, from its data fields). Its provider settings are kept for the
// owner; there is no application server behind it, so opening it with a provider named fails
// clearly. Closing it drops its records.
class TClientDataSet : public TDataSet
{
    Q_OBJECT
public:
    explicit TClientDataSet(QObject *owner = nullptr);
    ~TClientDataSet() override;

    void CreateDataSet();

    QObject *RemoteServer() const { return remoteServer; }
    void SetRemoteServer(QObject *server) { remoteServer = server; }
    const QString &ProviderName() const { return providerName; }
    void SetProviderName(const QString &name) { providerName = name; }
    const QString &CommandText() const { return commandText; }
    void SetCommandText(const QString &text) { commandText = text; }
    const QString &IndexFieldNames() const { return indexFieldNames; }
    void SetIndexFieldNames(const QString &names) { indexFieldNames = names; }
    TDataSource *MasterSource() const { return masterSource; }
    void SetMasterSource(TDataSource *source) { masterSource = source; }
    const QString &MasterFields() const { return masterFields; }
    void SetMasterFields(const QString &names) { masterFields = names; }

protected:
    std::unique_ptr<TRecordCursor> OpenCursor() override;
    bool DefinesFieldsFromCursor() const override { return false; }
    // The records are the dataset's own: there is nothing to read again.
    void InternalRefresh() override {}

private:
    QPointer<QObject> remoteServer;
    QString providerName;
    QString commandText;
    QString indexFieldNames;
    QPointer<TDataSource> masterSource;
    QString masterFields;
    bool creating = false;
};
