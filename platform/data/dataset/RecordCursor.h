#pragma once

#include "platform/data/dataset/FetchedResult.h"

#include <memory>

// The rows of an open statement as the back-end hands them over, read in batches.
class TRecordCursor
{
public:
    virtual ~TRecordCursor();
    virtual const std::vector<FetchedResult::Column> &Columns() const = 0;
    // Appends up to count rows; false once no row is left. The cursor lets go of its
    // statement as soon as its last row was read.
    virtual bool Fetch(std::vector<QVector<QVariant>> &rows, int count) = 0;
};

// A cursor over rows that were already read in full.
class TFetchedResultCursor : public TRecordCursor
{
public:
    explicit TFetchedResultCursor(FetchedResult result) : result(std::move(result)) {}
    const std::vector<FetchedResult::Column> &Columns() const override { return result.Columns; }
    bool Fetch(std::vector<QVector<QVariant>> &rows, int count) override;

private:
    FetchedResult result;
    size_t next = 0;
};
