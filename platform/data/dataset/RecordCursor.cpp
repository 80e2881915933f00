/*
 * Supplies the default way of filling a sink from a cursor's batches, and a cursor over rows held
 * in memory.
 */
#include "platform/data/dataset/RecordCursor.h"

TRowSink::~TRowSink() = default;

TRecordCursor::~TRecordCursor() = default;

bool TRecordCursor::FetchInto(TRowSink &sink, int count)
{
    std::vector<QVector<QVariant>> rows;
    rows.reserve(count);
    // The whole batch is read before the sink gets a row, so a Fetch that throws adds none.
    const bool more = Fetch(rows, count);
    for (QVector<QVariant> &row : rows) {
        TRecordValues &values = sink.AddRow(int(row.size()));
        for (QVariant &value : row)
            values.append(std::move(value));
    }
    return more;
}

bool TFetchedResultCursor::Fetch(std::vector<QVector<QVariant>> &rows, int count)
{
    while (count-- > 0 && next < result.Rows.size())
        rows.push_back(std::move(result.Rows[next++]));
    if (next < result.Rows.size())
        return true;
    // Frees the memory at once; with no rows left, further calls return false.
    result.Rows.clear();
    result.Rows.shrink_to_fit();
    return false;
}
