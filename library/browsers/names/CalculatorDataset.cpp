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

// No two datasets and no two states of one have had the same stamp.
void CalculatorDataset::RenewFieldSetStamp()
{
    static std::atomic<quint64> last{0};
    fieldSetStamp = ++last;
}
