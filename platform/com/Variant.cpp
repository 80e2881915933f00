/*
 * Builds tagged values and reads them back as numbers. The integer types share one 64-bit field
 * and the real types one double, while text and bytes have their own. Each factory sets only its
 * field and leaves the others at their defaults, which the member-by-member comparison relies on.
 */
#include "platform/com/Variant.h"

#include <cmath>

Variant Variant::Integral(TVarType type, std::int64_t value)
{
    Variant result;
    result.type = type;
    result.integer = value;
    return result;
}

Variant Variant::Real(TVarType type, double value)
{
    Variant result;
    result.type = type;
    result.real = value;
    return result;
}

Variant Variant::Null()
{
    // Null has its own type code, so it is neither empty nor equal to a default-constructed
    // Variant.
    return Integral(varNull, 0);
}

Variant Variant::SmallInt(std::int16_t value)
{
    return Integral(varSmallint, value);
}

Variant Variant::Integer(std::int32_t value)
{
    return Integral(varInteger, value);
}

Variant Variant::Single(float value)
{
    return Real(varSingle, value);
}

Variant Variant::Double(double value)
{
    return Real(varDouble, value);
}

// For example, 1.23456 becomes 12345.6, rounds to 12346 and is stored as 1.2346.
Variant Variant::Currency(double value)
{
    // A currency is a count of ten-thousandths.
    return Real(varCurrency, std::nearbyint(value * 10000) / 10000);
}

Variant Variant::Date(double value)
{
    return Real(varDate, value);
}

Variant Variant::OleStr(const QString &value)
{
    Variant result;
    result.type = varOleStr;
    result.text = value;
    return result;
}

Variant Variant::Boolean(bool value)
{
    // True is stored as -1, so AsInteger gives -1 for it, not 1.
    return Integral(varBoolean, value ? -1 : 0);
}

Variant Variant::ShortInt(std::int8_t value)
{
    return Integral(varShortInt, value);
}

Variant Variant::Byte(std::uint8_t value)
{
    return Integral(varByte, value);
}

Variant Variant::Word(std::uint16_t value)
{
    return Integral(varWord, value);
}

Variant Variant::LongWord(std::uint32_t value)
{
    return Integral(varLongWord, value);
}

Variant Variant::Int64(std::int64_t value)
{
    return Integral(varInt64, value);
}

Variant Variant::String(const QString &value)
{
    // Shares the text field with OleStr but not the type, so equal texts of the two kinds compare
    // unequal.
    Variant result = OleStr(value);
    result.type = varString;
    return result;
}

Variant Variant::ByteArray(const QByteArray &value)
{
    Variant result;
    result.type = varArray;
    result.bytes = value;
    return result;
}

std::int64_t Variant::AsInteger() const
{
    switch (type) {
    case varSingle:
    case varDouble:
    case varCurrency:
    case varDate:
        // The limit lies just under 2^63, beyond which the conversion is undefined; NaN fails the
        // comparison too and gives 0. In the default rounding mode halves go to the even
        // neighbour, so 2.5 gives 2.
        return std::fabs(real) < 9.2e18 ? std::int64_t(std::nearbyint(real)) : 0;
    default:
        // Text, bytes, null and empty values never set this field, so they read as 0.
        return integer;
    }
}

double Variant::AsDouble() const
{
    switch (type) {
    case varSingle:
    case varDouble:
    case varCurrency:
    case varDate:
        return real;
    default:
        // Integers beyond 2^53 may lose their lowest digits here.
        return double(integer);
    }
}
