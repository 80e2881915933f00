#pragma once

#include <ibase.h>
#include <memory>
#include <vector>

// A descriptor area for the columns or the parameters of a statement, with room for their
// values and null flags.
class FirebirdSqlda
{
public:
    explicit FirebirdSqlda(int capacity);

    XSQLDA *Get() { return sqlda.get(); }
    // The number of variables the statement described.
    int Count() const { return sqlda->sqld; }
    // False when the statement has more variables than there is room for.
    bool Fits() const { return sqlda->sqld <= sqlda->sqln; }
    // Makes room for count variables; the caller describes the statement again.
    void Reserve(int count);
    XSQLVAR &Var(int index) { return sqlda->sqlvar[index]; }

    // Gives every described variable a buffer for a value of its type and a null flag.
    void AllocateBuffers();
    // Gives one variable a buffer of the given size and a null flag; returns the buffer.
    char *AllocateBuffer(int index, int size);

private:
    struct FreeSqlda
    {
        void operator()(XSQLDA *sqlda) const;
    };

    std::unique_ptr<XSQLDA, FreeSqlda> sqlda;
    // Eight-byte units keep every value aligned.
    std::vector<std::vector<ISC_INT64>> buffers;
    std::vector<short> nullFlags;
};
