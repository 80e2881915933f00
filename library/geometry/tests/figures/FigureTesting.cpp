/*
 * Turns figures into text and numbers into bytes, so that tests can compare a whole state in one
 * assertion and build streams by hand. The state functions walk the points in order and add
 * measures and heights where a cast shows that the shape has them. The byte functions put the low
 * byte first whatever the host's byte order.
 */
#include "library/geometry/tests/figures/FigureTesting.h"

#include <bit>
#include <sstream>

namespace {

// Writes a dash both for null and for an object that is not a NumberedObject, as the cast gives
// null for either.
void WriteObject(std::ostringstream &out, const TObject *object)
{
    const auto *numbered = dynamic_cast<const NumberedObject *>(object);
    out << (numbered ? std::to_string(numbered->Number) : "-");
}

} // namespace

std::string MultipointState(TShapeMultipoint &Shape)
{
    // Doubles print with the default six significant digits, so states that differ beyond those
    // read the same. An unselected point (1, 2) with measure 3 and no object reads "(1 2 m3 o-)".
    std::ostringstream out;
    auto *measured = dynamic_cast<TShapeMultipointM *>(&Shape);
    auto *raised = dynamic_cast<TShapeMultipointZ *>(&Shape);
    for (int i = 0; i < Shape.GetPointCount(); ++i) {
        const TModelPoint p = Shape.GetPoint(i);
        out << '(' << p.X << ' ' << p.Y;
        if (measured)
            out << " m" << measured->GetM(i);
        if (raised)
            out << " z" << raised->GetZ(i);
        out << " o";
        WriteObject(out, Shape.PointObjects() ? Shape.PointObjects()->Items.at(std::size_t(i))
                                              : nullptr);
        out << (Shape.IsPointSelected(i) ? " sel" : "") << ')';
    }
    out << " selection " << Shape.PointSelection().size();
    return out.str();
}

std::string MultipartState(TShapeMultipart &Shape)
{
    std::ostringstream out;
    auto *measured = dynamic_cast<TShapeMultipartM *>(&Shape);
    auto *raised = dynamic_cast<TShapeMultipartZ *>(&Shape);
    for (int part = 0; part < Shape.GetPartCount(); ++part) {
        out << '[';
        if (Shape.PartObjects())
            WriteObject(out, Shape.PartObjects()->Items.at(std::size_t(part)));
        out << ':';
        // The list of a single part may be null even when the shape has point objects.
        TFigureObjectList *objects =
            Shape.PointObjects() ? (*Shape.PointObjects())[std::size_t(part)].get() : nullptr;
        for (int i = 0; i < Shape.GetPartPointCount(part); ++i) {
            const TModelPoint p = Shape.GetPoint(part, i);
            out << '(' << p.X << ' ' << p.Y;
            if (measured)
                out << " m" << measured->GetM(part, i);
            if (raised)
                out << " z" << raised->GetZ(part, i);
            // A part without a list and a list of nils both hold no objects.
            if (Shape.PointObjects()) {
                out << " o";
                WriteObject(out, objects ? objects->Items.at(std::size_t(i)) : nullptr);
            }
            out << (Shape.IsPointSelected(part, i) ? " sel" : "") << ')';
        }
        out << ']';
    }
    out << " selection " << Shape.PointSelection().size();
    return out.str();
}

QByteArray Int32Bytes(std::int32_t Value)
{
    QByteArray bytes(4, '\0');
    // The unsigned cast keeps the shift free of sign bits: 258 gives 02 01 00 00 and -1 gives four
    // FF bytes.
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((std::uint32_t(Value) >> (8 * i)) & 0xFF);
    return bytes;
}

QByteArray DoubleBytes(double Value)
{
    // Shifts need an integer, so the bits are copied unchanged: 1.0 gives six zero bytes, then F0
    // 3F.
    const auto bits = std::bit_cast<std::uint64_t>(Value);
    QByteArray bytes(8, '\0');
    for (int i = 0; i < 8; ++i)
        bytes[i] = char((bits >> (8 * i)) & 0xFF);
    return bytes;
}

QByteArray FigurePartBytes(std::uint32_t Flags)
{
    // Eight bytes in all: the number 1, then the flags.
    return Int32Bytes(1) + Int32Bytes(std::int32_t(Flags));
}
