#pragma once

#include <QChar>
#include <QString>
#include <cstdint>

// Which part of a chainage text the arrows step: the remainder after the "+", the whole units
// before it, or the decimals of the remainder.
enum class PicketStepPart { Remainder, WholeUnits, Decimals };

struct PicketStepChoice
{
    PicketStepPart part = PicketStepPart::Remainder;
    long double step = 1;
    long double largeStep = 10;
};

// The part under the caret (0-based position in Text) and its steps. PlusDigits above 6 counts
// as 0. Only the last "+" or "-" of the text separates the parts.
PicketStepChoice ChoosePicketStep(const QString &text, int caret, std::uint8_t plusDigits, std::uint8_t decimal,
                                  QChar decimalSeparator);

// The stepped part of a new text of Length characters: its start and length.
struct PicketSelection
{
    int start = 0;
    int length = 0;
};
PicketSelection PicketPartSelection(PicketStepPart part, int length, std::uint8_t plusDigits, std::uint8_t decimal);
