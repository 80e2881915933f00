#include "library/browsers/names/CalculatorDataset.h"

#include "platform/base/Exception.h"

#include <atomic>
#include <cmath>

bool CalculatorField::ReadFiniteReal(double &value) const
{
    try {
        if (IsNull())
            return false;
        value = AsFloat();
    } catch (const Exception &) {
        return false;
    }
    return std::isfinite(value);
}

quint64 CalculatorDataset::NewFieldSetStamp()
{
    static std::atomic<quint64> last{0};
    return ++last;
}
