#pragma once

#include <QVarLengthArray>
#include <QVariant>
#include <QVector>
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
// and records come without an allocation of their own. A record is made when it is added, so
// that its memory is first touched while it is filled.
class TRecordStore
{
public:
    TDataRecord &Add();
    TDataRecord &Add(const TDataRecord &copy);
    void Clear() { blocks.clear(); }

private:
    static constexpr std::size_t BlockSize = 1024;
    // Each block keeps the room it reserved: it never grows past it, so it never reallocates.
    std::vector<std::vector<TDataRecord>> blocks;
};
