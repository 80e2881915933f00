#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// The OLE type codes that stored formats write for a Variant.
enum TVarType : std::uint16_t {
    varEmpty = 0,
    varNull = 1,
    varSmallint = 2,
    varInteger = 3,
    varSingle = 4,
    varDouble = 5,
    varCurrency = 6,
    varDate = 7,
    varOleStr = 8,
    varBoolean = 11,
    varShortInt = 16,
    varByte = 17,
    varWord = 18,
    varLongWord = 19,
    varInt64 = 20,
    varString = 256,
    varArray = 8192,
};

// A tagged value with the OLE type codes. The byte array (varArray) holds its bytes; the
// numbers keep the range of their type (a currency has four decimals).
class Variant
{
public:
    Variant() = default;

    static Variant Null();
    static Variant SmallInt(std::int16_t value);
    static Variant Integer(std::int32_t value);
    static Variant Single(float value);
    static Variant Double(double value);
    static Variant Currency(double value);
    static Variant Date(double value);
    static Variant OleStr(const QString &value);
    static Variant Boolean(bool value);
    static Variant ShortInt(std::int8_t value);
    static Variant Byte(std::uint8_t value);
    static Variant Word(std::uint16_t value);
    static Variant LongWord(std::uint32_t value);
    static Variant Int64(std::int64_t value);
    static Variant String(const QString &value);
    static Variant ByteArray(const QByteArray &value);

    TVarType VarType() const { return type; }
    bool IsEmpty() const { return type == varEmpty; }
    // The value as a number (integers, Booleans as -1 or 0 and reals); 0 for the others.
    std::int64_t AsInteger() const;
    double AsDouble() const;
    bool AsBoolean() const { return integer != 0; }
    const QString &AsString() const { return text; }
    const QByteArray &AsBytes() const { return bytes; }

    friend bool operator==(const Variant &, const Variant &) = default;

private:
    static Variant Integral(TVarType type, std::int64_t value);
    static Variant Real(TVarType type, double value);

    TVarType type = varEmpty;
    std::int64_t integer = 0;
    double real = 0;
    QString text;
    QByteArray bytes;
};
