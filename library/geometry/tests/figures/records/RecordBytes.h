/*
 * Builds packed shape records for tests by appending fields to one byte array. Each call returns
 * the builder itself, so a record is written as a chain in field order, without padding between
 * fields.
 */
#pragma once

#include <QByteArray>
#include <QtEndian>

#include <cstdint>
#include <cstring>
#include <initializer_list>

// A packed shape record built field by field, little-endian.
struct RecordBytes
{
    QByteArray Bytes;

    RecordBytes &Byte(std::uint8_t Value)
    {
        Bytes.append(char(Value));
        return *this;
    }
    RecordBytes &Int(std::int32_t Value)
    {
        const std::int32_t le = qToLittleEndian(Value);
        Bytes.append(reinterpret_cast<const char *>(&le), 4);
        return *this;
    }
    RecordBytes &Double(double Value)
    {
        std::uint64_t bits;
        // Copies the bit pattern into an integer, so that the byte order can be swapped without
        // converting the value.
        std::memcpy(&bits, &Value, 8);
        bits = qToLittleEndian(bits);
        Bytes.append(reinterpret_cast<const char *>(&bits), 8);
        return *this;
    }
    RecordBytes &Doubles(std::initializer_list<double> Values)
    {
        for (double value : Values)
            Double(value);
        return *this;
    }
    RecordBytes &Box() { return Doubles({0, 0, 0, 0}); }
    RecordBytes &Range() { return Doubles({0, 0}); }
};
