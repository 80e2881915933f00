/*
 * Passes on another cursor's rows up to a limit. With a limit of 250 and batches of 100 it asks
 * for 100, 100 and 50, then returns false.
 */
#include "platform/data/dataset/LimitedCursor.h"

#include <algorithm>

TLimitedCursor::TLimitedCursor(std::unique_ptr<TRecordCursor> source, int limit)
    : source(std::move(source)), columns(this->source->Columns()), left(limit)
{
}

bool TLimitedCursor::Fetch(std::vector<QVector<QVariant>> &rows, int count)
{
    if (!source)
        return false;
    const size_t before = rows.size();
    const bool more = source->Fetch(rows, std::min(count, left));
    left -= int(rows.size() - before);
    if (!more || left <= 0) {
        source.reset();
        return false;
    }
    return true;
}
