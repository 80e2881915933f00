/*
 * Adds value types that TPropertyStream lacks on top of its virtual primitives: bytes, point
 * records, string lists and variants. Writers and readers come in pairs that must agree on names,
 * kinds and defaults, because a value equal to its default is left out and the reader has to
 * supply the same one. WritePropertyVariant stores a type tag beside the value, and
 * ReadPropertyVariant reads that tag first to pick the matching reader. String lists use a section
 * of their own and close it even when an exception passes through.
 */
#include "library/core/streams/PropertyHelpers.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace {

// Bounds the loop in ReadPropertyStrings, so that a damaged count cannot make it append up to two
// billion strings.
constexpr std::int32_t MaxStoredStrings = 16777216;

// "Value_" and the index in decimal.
QString ValueName(int index)
{
    return QStringLiteral("Value_") + QString::number(index);
}

// The single nearest to value; beyond the single range an infinity of its sign.
float ToSingle(double value)
{
    // C++ does not define the conversion of a double outside the float range, so such values are
    // mapped by hand; NaN converts directly.
    if (std::isnan(value) || std::fabs(value) <= FLT_MAX)
        return float(value);
    return value > 0 ? std::numeric_limits<float>::infinity()
                     : -std::numeric_limits<float>::infinity();
}

Variant RealOfType(std::uint16_t tag, double value)
{
    switch (tag) {
    case varSingle:
        return Variant::Single(ToSingle(value));
    case varCurrency:
        return Variant::Currency(value);
    case varDate:
        return Variant::Date(value);
    default:
        return Variant::Double(value);
    }
}

} // namespace

bool SamePropertyFloat(double a, double b)
{
    // The floor of 1e-12 matters for magnitudes below 1; for 1,000,000 the tolerance is 1e-6. A
    // NaN argument makes the comparison false, which is why WritePropertyFloat tests for NaN
    // first.
    const double tolerance = std::max(std::min(std::fabs(a), std::fabs(b)) * 1e-12, 1e-12);
    return std::fabs(a - b) <= tolerance;
}

void WritePropertyFloat(TPropertyStream &stream, const QString &name, double value, double def)
{
    const bool valueNaN = std::isnan(value);
    const bool defNaN = std::isnan(def);
    if (valueNaN && defNaN)
        return;
    if (!valueNaN && !defNaN && SamePropertyFloat(value, def))
        return;
    stream.WriteFloat(name, value);
}

void WritePropertyByte(TPropertyStream &stream, const QString &name, std::uint8_t value,
                       std::uint8_t def)
{
    stream.WriteInteger(name, value, def);
}

std::uint8_t ReadPropertyByte(TPropertyStream &stream, const QString &name, std::uint8_t def)
{
    // A stored integer wider than a byte is cut to its low byte: 261 gives 5.
    return std::uint8_t(stream.ReadInteger(name, def) & 0xFF);
}

void WritePropertyPoint(TPropertyStream &stream, const QString &name, const TPoint &point)
{
    stream.WritePoint(name, point.X, point.Y);
}

void ReadPropertyPoint(TPropertyStream &stream, const QString &name, TPoint &point)
{
    if (stream.ReadPoint(name, point.X, point.Y))
        return;
    // Read into a local first, so point changes only after the whole record was found.
    TPoint stored;
    if (stream.ReadBuffer(name, &stored, sizeof stored))
        point = stored;
}

void WritePropertyDoublePoint(TPropertyStream &stream, const QString &name,
                              const TDoublePoint &point)
{
    stream.WritePointXY(name, point.X, point.Y);
}

void ReadPropertyDoublePoint(TPropertyStream &stream, const QString &name, TDoublePoint &point)
{
    if (stream.ReadPointXY(name, point.X, point.Y))
        return;
    TDoublePoint stored;
    if (stream.ReadBuffer(name, &stored, sizeof stored))
        point = stored;
}

void WritePropertyPointXYM(TPropertyStream &stream, const QString &name, double x, double y,
                           double m)
{
    stream.WritePointXYZM(name, x, y, 0, m);
}

bool ReadPropertyPointXYM(TPropertyStream &stream, const QString &name, double &x, double &y,
                          double &m)
{
    double z = 0;
    return stream.ReadPointXYZM(name, x, y, z, m);
}

void WritePropertyStrings(TPropertyStream &stream, const QString &name, const QStringList *strings)
{
    // A null list leaves no section, which reads back as false; an empty list leaves a section
    // without Count, which reads back as true with no strings.
    if (!strings)
        return;
    stream.BeginSection(name);
    try {
        stream.WriteInteger(QStringLiteral("Count"), std::int32_t(strings->size()), 0);
        // Empty strings equal the default and are left out, but keep their index: "a", "", "c"
        // stores Count 3, Value_0 and Value_2, and the reader fills Value_1 with an empty string.
        for (int i = 0; i < strings->size(); ++i)
            stream.WriteString(ValueName(i), strings->at(i), QString());
    } catch (...) {
        // Without this the caller's next values would land inside the unfinished section.
        stream.CloseSection();
        throw;
    }
    stream.CloseSection();
}

bool ReadPropertyStrings(TPropertyStream &stream, const QString &name, QStringList *strings)
{
    if (!strings)
        return false;
    strings->clear();
    if (!stream.OpenSection(name))
        return false;
    try {
        const std::int32_t count = stream.ReadInteger(QStringLiteral("Count"), 0);
        if (count > MaxStoredStrings)
            throw EPropertyStream(QStringLiteral("Неизвестный формат данных в потоке"));
        for (std::int32_t i = 0; i < count; ++i)
            strings->append(stream.ReadString(ValueName(i), QString()));
    } catch (...) {
        stream.CloseSection();
        throw;
    }
    stream.CloseSection();
    return true;
}

void WritePropertyVariant(TPropertyStream &stream, const QString &name, const Variant &value)
{
    const std::uint16_t tag = value.VarType();
    // Checked before the tag is written, so a refused array leaves nothing in the stream.
    if (tag == varArray && value.AsBytes().size() % 2 != 0)
        throw EPropertyStream(QStringLiteral("Массив байтов нечётной длины нельзя записать в поток"));
    stream.WriteInteger(name + QStringLiteral("_VarDataType"), tag, 0);
    switch (tag) {
    case varSmallint:
    case varInteger:
        stream.WriteInteger(name, std::int32_t(value.AsInteger()), 0);
        break;
    case varSingle:
    case varDouble:
    case varCurrency:
    case varDate:
        WritePropertyFloat(stream, name, value.AsDouble(), 0);
        break;
    case varOleStr:
        stream.WriteWideString(name, value.AsString(), QString());
        break;
    case varBoolean:
        stream.WriteBoolean(name, value.AsBoolean(), false);
        break;
    case varByte:
        WritePropertyByte(stream, name, std::uint8_t(value.AsInteger()), 0);
        break;
    case varString:
        stream.WriteString(name, value.AsString(), QString());
        break;
    case varArray: {
        const QByteArray &bytes = value.AsBytes();
        // Six bytes travel as three UTF-16 code units; the text is a mere carrier and need not be
        // valid UTF-16.
        stream.WriteWideString(name,
                               QString(reinterpret_cast<const QChar *>(bytes.constData()),
                                       bytes.size() / 2),
                               QString());
        break;
    }
    default:
        break;
    }
}

void ReadPropertyVariant(TPropertyStream &stream, const QString &name, Variant &value)
{
    // The writer leaves out tag 0; the varNull given here for a missing tag ends in the default
    // branch, as do unknown tags, and yields a default-constructed Variant.
    const std::int32_t tag = stream.ReadInteger(name + QStringLiteral("_VarDataType"), varNull);
    switch (tag) {
    case varSmallint:
        value = Variant::SmallInt(std::int16_t(stream.ReadInteger(name, 0)));
        break;
    case varInteger:
        value = Variant::Integer(stream.ReadInteger(name, 0));
        break;
    case varSingle:
    case varDouble:
    case varCurrency:
    case varDate:
        value = RealOfType(std::uint16_t(tag), stream.ReadFloat(name, 0));
        break;
    case varOleStr:
        value = Variant::OleStr(stream.ReadWideString(name, QString()));
        break;
    case varBoolean:
        value = Variant::Boolean(stream.ReadBoolean(name, false));
        break;
    case varByte:
        value = Variant::Byte(ReadPropertyByte(stream, name, 0));
        break;
    case varString:
        value = Variant::String(stream.ReadString(name, QString()));
        break;
    case varArray: {
        const QString text = stream.ReadWideString(name, QString());
        value = Variant::ByteArray(
            QByteArray(reinterpret_cast<const char *>(text.constData()), text.size() * 2));
        break;
    }
    default:
        value = Variant();
        break;
    }
}
