#pragma once

#include "platform/data/dataset/DataRecord.h"
#include "platform/data/dataset/FetchedResult.h"

#include <memory>

// Where a cursor puts the rows it reads into.
class TRowSink
{
public:
    virtual ~TRowSink();
    // The values of a new row, none yet and room for width of them: the cursor appends them,
    // each made in its place.
    virtual TRecordValues &AddRow(int width) = 0;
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
