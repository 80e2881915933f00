/*
 * Checks a calculator result twice: by its kind right after a calculation, and by its shown text
 * on confirming. AnyResultMode passes both checks untouched.
 */
#include "library/browsers/dialogs/CalculatorResultRules.h"

#include "library/browsers/calculator/NumberReading.h"
#include "library/core/texts/NumberTexts.h"
#include "platform/base/Exception.h"
#include "platform/base/FormatSettings.h"

QString RejectedResultMessage(int resultMode, TExpResultKind kind)
{
    if (resultMode == IntegerResultMode && kind != erInteger)
        return QStringLiteral("Результат выражения должен быть целочисленным");
    if (resultMode == NumberResultMode && !IsNumberKind(kind))
        return QStringLiteral("Результат выражения должен быть числовым");
    return QString();
}

void CheckConfirmedResult(int resultMode, const QString &resultText)
{
    QString text = resultText;
    // The shown text has a point, so it is brought to the current separator before being read as a
    // number: under a comma "2.5" is read, and quoted in a failure message, as "2,5".
    text.replace(QLatin1Char('.'), CurrentFormatSettings().DecimalSeparator);
    if (resultMode == IntegerResultMode && !ReadWholeNumber(text))
        throw EConvertError(QStringLiteral("\"%1\" не является целым числом").arg(text));
    if (resultMode == NumberResultMode) {
        bool error = false;
        TextToFloatEx(text, &error, 0);
        if (error)
            throw EConvertError(QStringLiteral("\"%1\" не является вещественным числом").arg(text));
    }
}
