#pragma once

#include "library/core/streams/PropertyStream.h"
#include "platform/com/Variant.h"

#include <QStringList>

// Whether two doubles count as the same for the default rule: they differ by at most
// max(1e-12, 1e-12 x the smaller magnitude).
bool SamePropertyFloat(double a, double b);

// Writes value with WriteFloat unless both are NaN or, neither being NaN, value equals def by
// SamePropertyFloat.
void WritePropertyFloat(TPropertyStream &stream, const QString &name, double value, double def);
void WritePropertyByte(TPropertyStream &stream, const QString &name, std::uint8_t value,
                       std::uint8_t def);
std::uint8_t ReadPropertyByte(TPropertyStream &stream, const QString &name, std::uint8_t def);

// Points of two integers or two doubles; the readers also take the buffer form and leave the
// point as it was when neither form is stored, so callers preset it.
void WritePropertyPoint(TPropertyStream &stream, const QString &name, const TPoint &point);
void ReadPropertyPoint(TPropertyStream &stream, const QString &name, TPoint &point);
void WritePropertyDoublePoint(TPropertyStream &stream, const QString &name,
                              const TDoublePoint &point);
void ReadPropertyDoublePoint(TPropertyStream &stream, const QString &name, TDoublePoint &point);
// An X, Y, Z, M point with Z = 0; the reader drops Z.
void WritePropertyPointXYM(TPropertyStream &stream, const QString &name, double x, double y,
                           double m);
bool ReadPropertyPointXYM(TPropertyStream &stream, const QString &name, double &x, double &y,
                          double &m);

// A section holding "Count" and "Value_<i>" for each string that is not empty. The reader clears
// strings and answers false when the section is missing; a negative count reads none and one
// above 16,777,216 raises EPropertyStream.
void WritePropertyStrings(TPropertyStream &stream, const QString &name, const QStringList *strings);
bool ReadPropertyStrings(TPropertyStream &stream, const QString &name, QStringList *strings);

// name + "_VarDataType" holds the type code, name the value in the writer of its type. A byte
// array of odd length raises EPropertyStream (its UTF-16 carrier holds whole code units).
void WritePropertyVariant(TPropertyStream &stream, const QString &name, const Variant &value);
void ReadPropertyVariant(TPropertyStream &stream, const QString &name, Variant &value);
