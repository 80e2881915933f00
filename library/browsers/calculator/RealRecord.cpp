#include "library/browsers/calculator/RealProgram.h"

// Apart from the programs that call it: a program's run then calls the record's own read
// without first checking whether it is this one.
bool RealRecord::ReadFiniteReals(const RealVariable *const *variables, std::size_t count, double *values) const
{
    for (std::size_t i = 0; i < count; ++i)
        if (!variables[i]->ReadFiniteReal(values[i]))
            return false;
    return true;
}
