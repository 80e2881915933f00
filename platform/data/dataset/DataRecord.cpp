/*
 * Appends records to blocks of fixed capacity: the 1025th record opens a second block, leaving the
 * first 1024 in place.
 */
#include "platform/data/dataset/DataRecord.h"

TDataRecord &TRecordStore::Add()
{
    if (blocks.empty() || blocks.back().size() == BlockSize)
        blocks.emplace_back().reserve(BlockSize);
    return blocks.back().emplace_back();
}

TDataRecord &TRecordStore::Add(const TDataRecord &copy)
{
    TDataRecord &record = Add();
    record = copy;
    return record;
}
