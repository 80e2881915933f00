#pragma once

#include <cstddef>
#include <vector>

// Inserts count copies of value at index, moving the later entries up.
template <class T>
void InsertRun(std::vector<T> &values, int index, int count, const T &value)
{
    values.insert(values.begin() + index, std::size_t(count), value);
}

// Removes count entries from start, moving the later entries down.
template <class T>
void EraseRun(std::vector<T> &values, int start, int count)
{
    values.erase(values.begin() + start, values.begin() + start + count);
}
