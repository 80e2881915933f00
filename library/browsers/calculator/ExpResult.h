#pragma once

#include <QString>
#include <array>
#include <vector>

// The kinds of a calculator value. The numbers are fixed: callers compare them.
enum TExpResultKind : quint8 {
    erNone = 0,
    erBoolean = 1,
    erString = 2,
    erInteger = 3,
    erReal = 4,
    erDateTime = 5, // days since 1899-12-30, the fraction being the time of day
    erError = 6,
    erAggregate = 7, // the text of a total over a dataset
};

// A calculator value: Kind says which field holds it; the other fields keep whatever they held.
struct TExpResult
{
    // The small fields first, so that they share one word and the record stays small.
    TExpResultKind Kind = erNone;
    bool BoolValue = false;
    qint32 IntValue = 0;
    double RealValue = 0;
    double DateValue = 0;
    QString StrValue;    // erString, and the text of erAggregate
    qint32 ErrorPos = 0; // erError: the 1-based position in the expression
    QString ErrorText;   // erError: the message
};

// The evaluated arguments of one function call, in the order they are written.
using TArgumentDynArray = std::vector<TExpResult>;

// The display names of the kinds, in kind order.
extern const std::array<QString, 8> ExpResultKindNames;

inline TExpResult BooleanResult(bool value)
{
    TExpResult result;
    result.Kind = erBoolean;
    result.BoolValue = value;
    return result;
}

inline TExpResult StringResult(const QString &value)
{
    TExpResult result;
    result.Kind = erString;
    result.StrValue = value;
    return result;
}

inline TExpResult IntegerResult(qint32 value)
{
    TExpResult result;
    result.Kind = erInteger;
    result.IntValue = value;
    return result;
}

inline TExpResult RealResult(double value)
{
    TExpResult result;
    result.Kind = erReal;
    result.RealValue = value;
    return result;
}

inline TExpResult DateTimeResult(double value)
{
    TExpResult result;
    result.Kind = erDateTime;
    result.DateValue = value;
    return result;
}

inline TExpResult ErrorResult(const QString &message, qint32 position)
{
    TExpResult result;
    result.Kind = erError;
    result.ErrorText = message;
    result.ErrorPos = position;
    return result;
}

inline bool IsNumberKind(TExpResultKind kind)
{
    return kind == erInteger || kind == erReal;
}

// An integer or real value as a real.
inline double NumberValue(const TExpResult &value)
{
    return value.Kind == erInteger ? double(value.IntValue) : value.RealValue;
}
