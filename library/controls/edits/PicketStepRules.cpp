/*
 * Decides which part of a chainage text a step applies to, and where that part lies in the text
 * afterwards. The first function searches the text for its last sign and the decimal separator;
 * the second works only from the text length and the digit counts.
 */
#include "library/controls/edits/PicketStepRules.h"

#include <cmath>

namespace {

long double Pow10(int k)
{
    return std::pow(10.0L, k);
}

int EffectivePlusDigits(std::uint8_t plusDigits)
{
    return plusDigits > 6 ? 0 : plusDigits;
}

} // namespace

PicketStepChoice ChoosePicketStep(const QString &text, int caret, std::uint8_t plusDigits, std::uint8_t decimal,
                                  QChar decimalSeparator)
{
    const int p = EffectivePlusDigits(plusDigits);
    PicketStepChoice choice;
    if (p == 1)
        choice.largeStep = 5;
    else if (p >= 2) {
        // Two plus digits give steps of 1 and 10, three give 10 and 100.
        choice.step = Pow10(p) / 100;
        choice.largeStep = Pow10(p) / 10;
    }
    qsizetype sign = -1;
    for (qsizetype i = text.size() - 1; i >= 0 && sign < 0; --i)
        if (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))
            sign = i;
    if (sign < 0)
        return choice;
    const qsizetype signPosition = sign + 1; // 1-based
    // In 123+45.00 the sign has index 3, so carets 0 to 3 step the whole units, by 100 with two
    // plus digits.
    if (caret < signPosition) {
        if (p > 0)
            choice = {PicketStepPart::WholeUnits, Pow10(p), Pow10(p) * 10};
        return choice;
    }
    if (decimal == 0)
        return choice;
    const QString after = text.mid(sign + 1);
    const qsizetype separator = after.indexOf(decimalSeparator);
    // In 123+45.00 k is 3, so the decimals begin at caret 7, just behind the separator. Without a
    // separator k lies past the end of the text, and the remainder is stepped.
    const qsizetype k = separator < 0 ? after.size() + 1 : separator + 1;
    if (caret >= signPosition + k)
        choice = decimal > 1 ? PicketStepChoice{PicketStepPart::Decimals, 0.01L, 0.1L}
                             : PicketStepChoice{PicketStepPart::Decimals, 0.1L, 0.5L};
    return choice;
}

PicketSelection PicketPartSelection(PicketStepPart part, int length, std::uint8_t plusDigits, std::uint8_t decimal)
{
    // For 123+45.00, with length 9, two plus digits and two decimals, the remainder is 2
    // characters from 4, the decimals 2 from 7 and the whole units 3 from 0.
    const int p = EffectivePlusDigits(plusDigits);
    const int decimals = decimal + (decimal > 0 ? 1 : 0);
    switch (part) {
    case PicketStepPart::Remainder:
        return {std::max(length - decimals - p, 0), p};
    case PicketStepPart::Decimals:
        return {std::max(length - decimal, 0), decimal};
    case PicketStepPart::WholeUnits:
        return {0, std::max(length - decimals - p - 1, 0)};
    }
    return {};
}
