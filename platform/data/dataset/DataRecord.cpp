#include "platform/data/dataset/DataRecord.h"

TDataRecord &TRecordStore::Add()
{
    if (usedInLastBlock == BlockSize) {
        blocks.push_back(std::make_unique<TDataRecord[]>(BlockSize));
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
