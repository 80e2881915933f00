#include "platform/data/dataset/DataRecord.h"

TDataRecord &TRecordStore::Add()
{
    if (usedInLastBlock == BlockSize) {
        // Default-initialised: the records' own constructors, nothing cleared before them.
        blocks.emplace_back(new TDataRecord[BlockSize]);
        usedInLastBlock = 0;
    }
    return blocks.back()[usedInLastBlock++];
}

TDataRecord &TRecordStore::Add(const TDataRecord &copy)
{
    TDataRecord &record = Add();
    record = copy;
    return record;
}

void TRecordStore::Clear()
{
    blocks.clear();
    usedInLastBlock = BlockSize;
}
