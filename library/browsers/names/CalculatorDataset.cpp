#include "library/browsers/names/CalculatorDataset.h"

#include <atomic>

quint64 CalculatorDataset::NewFieldSetStamp()
{
    static std::atomic<quint64> last{0};
    return ++last;
}
