#pragma once

#include <QVarLengthArray>
#include <QVariant>
#include <QVector>
#include <memory>
#include <vector>

// The values of a record's columns, held in the record itself for up to four columns.
using TRecordValues = QVarLengthArray<QVariant, 4>;

// One record: the values of its columns and of its calculated and lookup fields.
struct TDataRecord
{
    quint64 Id = 0;
    TRecordValues Values;
    QVector<QVariant> Calculated;
    bool CalculatedDone = false;
};

// Records in blocks that never move: a record keeps its address until the store is cleared,
// and records come without an allocation of their own.
class TRecordStore
{
public:
    TDataRecord &Add();
    TDataRecord &Add(const TDataRecord &copy);
    void Clear();

private:
    static constexpr int BlockSize = 1024;
    std::vector<std::unique_ptr<TDataRecord[]>> blocks;
    int usedInLastBlock = BlockSize;
};
