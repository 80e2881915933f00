#pragma once

#include "platform/data/dataset/RecordCursor.h"

// Hands over at most a number of rows of another cursor, letting it go once they are read.
class TLimitedCursor : public TRecordCursor
{
public:
    TLimitedCursor(std::unique_ptr<TRecordCursor> source, int limit);
    const std::vector<FetchedResult::Column> &Columns() const override { return columns; }
    bool Fetch(std::vector<QVector<QVariant>> &rows, int count) override;

private:
    std::unique_ptr<TRecordCursor> source;
    std::vector<FetchedResult::Column> columns;
    int left;
};
