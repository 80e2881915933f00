/*
 * Owns the descriptor memory and the value buffers and null flags that its variables point to.
 * Reserving replaces all of them, so earlier descriptions and pointers are lost and describing
 * must follow.
 */
#include "platform/data/firebird/FirebirdSqlda.h"

#include <cstdlib>
#include <new>

void FirebirdSqlda::FreeSqlda::operator()(XSQLDA *sqlda) const
{
    std::free(sqlda);
}

FirebirdSqlda::FirebirdSqlda(int capacity)
{
    Reserve(capacity);
}

void FirebirdSqlda::Reserve(int count)
{
    const int capacity = count < 1 ? 1 : count;
    void *memory = std::calloc(1, XSQLDA_LENGTH(capacity));
    if (!memory)
        throw std::bad_alloc();
    sqlda.reset(static_cast<XSQLDA *>(memory));
    sqlda->version = SQLDA_VERSION1;
    sqlda->sqln = static_cast<ISC_SHORT>(capacity);
    buffers.assign(capacity, {});
    nullFlags.assign(capacity, 0);
}

void FirebirdSqlda::AllocateBuffers()
{
    for (int i = 0; i < Count(); ++i) {
        const XSQLVAR &var = Var(i);
        // A VARCHAR needs two more bytes for its length prefix.
        const bool varying = (var.sqltype & ~1) == SQL_VARYING;
        AllocateBuffer(i, var.sqllen + (varying ? int(sizeof(ISC_SHORT)) : 0));
    }
}

char *FirebirdSqlda::AllocateBuffer(int index, int size)
{
    std::vector<ISC_INT64> &buffer = buffers[index];
    // Rounds up to eight-byte units and adds one: 10 bytes take 3 units, and size 0 still gets
    // one.
    buffer.assign((size + sizeof(ISC_INT64) - 1) / sizeof(ISC_INT64) + 1, 0);
    XSQLVAR &var = Var(index);
    var.sqldata = reinterpret_cast<ISC_SCHAR *>(buffer.data());
    nullFlags[index] = 0;
    var.sqlind = &nullFlags[index];
    return var.sqldata;
}
