#include "platform/data/dataset/RecordCursor.h"

TRecordCursor::~TRecordCursor() = default;

bool TFetchedResultCursor::Fetch(std::vector<QVector<QVariant>> &rows, int count)
{
    while (count-- > 0 && next < result.Rows.size())
        rows.push_back(std::move(result.Rows[next++]));
    if (next < result.Rows.size())
        return true;
    result.Rows.clear();
    result.Rows.shrink_to_fit();
    return false;
}
