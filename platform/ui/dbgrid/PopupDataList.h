#pragma once

#include "platform/data/dataset/DataSource.h"

#include <QListWidget>
#include <memory>

// The drop-down list of a lookup: one row per record of the list source, showing its ListField
// texts joined with ", " and keeping its KeyField value. A list source whose dataset closes or
// goes away empties the list and tells OnSourceLost.
class TPopupDataList : public QListWidget
{
    Q_OBJECT
public:
    explicit TPopupDataList(QWidget *parent = nullptr);
    ~TPopupDataList() override;

    TDataSource *ListSource() const;
    void SetListSource(TDataSource *source);
    const QString &KeyField() const { return keyField; }
    void SetKeyField(const QString &name) { keyField = name; }
    const QString &ListField() const { return listField; }
    void SetListField(const QString &names) { listField = names; }
    int RowCount() const { return rowCount; }
    void SetRowCount(int rows) { rowCount = rows; }
    // Fills the list from the source and selects the record with the key.
    void Fill(const QVariant &keyValue);
    // The key of the selected row; null when none is selected.
    QVariant KeyValue() const;

    std::function<void()> OnSourceLost;

private:
    class Link;
    std::unique_ptr<Link> link;
    QString keyField;
    QString listField;
    int rowCount = 7;
};
