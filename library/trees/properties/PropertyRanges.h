#pragma once

// The limits and step of a number row; a range check is in force only when MinValue < MaxValue.
struct TPropertyIntegerRange
{
    int MinValue = 0;
    int MaxValue = 0;
    int Step = 0;
};

struct TPropertyDoubleRange
{
    double MinValue = 0;
    double MaxValue = 0;
    double Step = 0;
};

inline TPropertyIntegerRange MakePropertyIntegerRange(int MinValue, int MaxValue, int Step)
{
    return {MinValue, MaxValue, Step};
}

inline TPropertyDoubleRange MakePropertyDoubleRange(double MinValue, double MaxValue, double Step)
{
    return {MinValue, MaxValue, Step};
}
