/*
 * Turns client-supplied safe arrays into vectors of integers, model points or device points. Each
 * converter clears its output, checks the bounds and sizes the vector before it reads a single
 * element. Elements then pass through one shared reader, which takes a type test and a conversion,
 * so the converters differ only in those two choices.
 */
#include "library/geometry/automation/SafeArrayConverters.h"


namespace {

// Drops the flag bits above the base type, such as varArray and varByRef, so an integer passed by
// reference is still judged as an integer.
constexpr std::uint16_t TypeMask = 0xFFF;

bool IsIntegral(std::uint16_t type)
{
    return type == varSmallint || type == varInteger || (type >= varShortInt && type <= varInt64);
}

// Integers and currency: the element types an integer array takes.
bool IsIntegerLike(std::uint16_t type)
{
    return IsIntegral(type) || type == varCurrency;
}

bool IsNumeric(std::uint16_t type)
{
    // The first range also takes in singles, doubles and currency; dates, strings and booleans
    // fall outside both.
    return (type >= varSmallint && type <= varCurrency) || (type >= varShortInt && type <= varInt64);
}

// The bounds of a usable one-dimensional array.
bool VectorBounds(const TSafeArray *Array, std::int32_t &Lower, std::int32_t &Upper)
{
    return Array && Array->DimCount() == 1 && Array->GetLBound(1, Lower) && Array->GetUBound(1, Upper) &&
           Upper >= Lower;
}

// An integer as a 32-bit one; wider values keep their low 32 bits.
std::int32_t ToInt32(const Variant &value)
{
    return std::int32_t(value.AsInteger());
}

// The trailing return type lets the empty return yield a zero of whatever type convert gives.
template <typename Accept, typename Convert>
auto Element(const TSafeArray &Array, std::int64_t Index, Accept accept, Convert convert)
    -> decltype(convert(Variant()))
{
    Variant value;
    if (!Array.GetElement({std::int32_t(Index)}, value) || !accept(std::uint16_t(value.VarType() & TypeMask)))
        return {};
    return convert(value);
}

template <typename PointType, typename Accept, typename Convert>
bool ToPoints(const TSafeArray *Array, std::vector<PointType> &Points, Accept accept, Convert convert)
{
    Points.clear();
    std::int32_t lower = 0, upper = 0;
    if (!VectorBounds(Array, lower, upper))
        return false;
    // Bounds 0 to 4 give 5 / 2 = 2 points, and a single element gives success with no points. The
    // sum is widened to 64 bits because extreme bounds would overflow 32.
    const std::int64_t count = (std::int64_t(upper) - lower + 1) / 2;
    Points.resize(std::size_t(count));
    for (std::int64_t k = 0; k < count; ++k) {
        Points[std::size_t(k)].X = Element(*Array, lower + 2 * k, accept, convert);
        Points[std::size_t(k)].Y = Element(*Array, lower + 2 * k + 1, accept, convert);
    }
    return true;
}

} // namespace

bool SafeArrayToIntegers(const TSafeArray *Array, TIntegerDynArray &Values)
{
    Values.clear();
    std::int32_t lower = 0, upper = 0;
    if (!VectorBounds(Array, lower, upper))
        return false;
    Values.resize(std::size_t(std::int64_t(upper) - lower + 1));
    for (std::size_t i = 0; i < Values.size(); ++i)
        Values[i] = Element(*Array, lower + std::int64_t(i), IsIntegerLike,
                            ToInt32);
    return true;
}

bool SafeArrayToModelPoints(const TSafeArray *Array, TModelPointDynArray &Points)
{
    return ToPoints(Array, Points, IsNumeric, [](const Variant &value) { return value.AsDouble(); });
}

// Stricter than the model point version: a double of 3.0 is refused and read as 0, not rounded,
// and currency is refused too.
bool SafeArrayToPoints(const TSafeArray *Array, TPointDynArray &Points)
{
    return ToPoints(Array, Points, IsIntegral,
                    ToInt32);
}
