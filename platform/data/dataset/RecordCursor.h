#pragma once

#include "platform/data/dataset/FetchedResult.h"

#include <memory>

// Where a cursor puts the rows it reads into: each row's values, to be set in place.
class TRowSink
{
public:
    virtual ~TRowSink();
    // Room for the values of a new row, width of them.
    virtual QVariant *AddRow(int width) = 0;
};

// Rows added to a list of rows.
class TRowListSink : public TRowSink
{
public:
    explicit TRowListSink(std::vector<QVector<QVariant>> &rows) : rows(rows) {}
    QVariant *AddRow(int width) override { return rows.emplace_back(width).data(); }

private:
    std::vector<QVector<QVariant>> &rows;
};

// The rows of an open statement as the back-end hands them over, read in batches.
class TRecordCursor
{
public:
    virtual ~TRecordCursor();
    virtual const std::vector<FetchedResult::Column> &Columns() const = 0;
    // Appends up to count rows; false once no row is left. The cursor lets go of its
    // statement as soon as its last row was read.
    virtual bool Fetch(std::vector<QVector<QVariant>> &rows, int count) = 0;
    // The same into a sink; a cursor that can read its values straight into the sink's rows
    // does so, the others hand over what Fetch gives.
    virtual bool FetchInto(TRowSink &sink, int count);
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
