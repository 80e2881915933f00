#pragma once

#include <QString>
#include <initializer_list>

// One value passed to Format: a whole number, a real number, a text or a pointer. Format checks
// the kind against the conversion that asks for it.
class FormatArgument
{
public:
    enum class Kind { Integer, Float, String, Pointer };

    FormatArgument(int value) : kind(Kind::Integer), integer(value) {}
    FormatArgument(qint64 value) : kind(Kind::Integer), integer(value) {}
    FormatArgument(double value) : kind(Kind::Float), real(value) {}
    FormatArgument(long double value) : kind(Kind::Float), real(value) {}
    FormatArgument(const QString &value) : kind(Kind::String), text(value) {}
    FormatArgument(const char *value) : kind(Kind::String), text(QString::fromUtf8(value)) {}
    FormatArgument(const void *value) : kind(Kind::Pointer), pointer(value) {}

    Kind kind;
    qint64 integer = 0;
    long double real = 0;
    QString text;
    const void *pointer = nullptr;
};

// The platform's type-checked formatting of texts for people. A specifier is
// %[index:][-][width][.precision]type with the types d (decimal), u (unsigned), x (hexadecimal)
// for whole numbers; e (scientific), f (fixed), g (general), n (fixed with thousands), m (money:
// like n with two decimals by default, no currency sign) for real numbers; s for texts; p for
// pointers; "%%" is a percent sign. Real numbers take the process-wide decimal and thousands
// separators. A specifier that does not read, an argument of the wrong kind or a missing one
// raises EConvertError. The format is only ever read here, never handed to printf.
QString Format(const QString &format, std::initializer_list<FormatArgument> arguments);
