/*
 * Reads numbers out of loosely written source text and writes doubles in one fixed exponent
 * layout. Reading brings both separators to the current one, tries the text as a single number and
 * then falls back to cutting out runs of number characters, so a text that cannot be read ends as
 * 0 and not as an error.
 */
#include "import/engine/SourceNumbers.h"

#include "platform/base/FormatSettings.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// The text as a number with the people's separator, or nothing.
bool ReadNumber(const QString &text, double &value)
{
    QString machine = text;
    machine.replace(CurrentFormatSettings().DecimalSeparator, QLatin1Char('.'));
    bool ok = false;
    value = QLocale::c().toDouble(machine, &ok);
    // The parser also takes words such as "inf" and "nan", which isfinite turns down.
    return ok && std::isfinite(value);
}

bool IsNumberChar(QChar c)
{
    return c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char('-') ||
           c == CurrentFormatSettings().DecimalSeparator;
}

// The run of number characters that starts at or after position, moving position past it.
QString NextRun(const QString &text, qsizetype &position)
{
    while (position < text.size() && !IsNumberChar(text[position]))
        ++position;
    // Signs do not split a run: "12-15" is one run, which is not a number and so gives 0.
    const qsizetype start = position;
    while (position < text.size() && IsNumberChar(text[position]))
        ++position;
    return text.mid(start, position - start);
}

double RunValue(const QString &run)
{
    double value = 0.0;
    return ReadNumber(run, value) ? value : 0.0;
}

} // namespace

double TextToFloatLoose(const QString &text, TLooseNumber mode)
{
    QString normal = text.trimmed();
    const QChar separator = CurrentFormatSettings().DecimalSeparator;
    normal.replace(QLatin1Char(','), separator).replace(QLatin1Char('.'), separator);
    double whole = 0.0;
    if (ReadNumber(normal, whole))
        return mode == TLooseNumber::Second ? 0.0 : whole;
    qsizetype position = 0;
    const QString first = NextRun(normal, position);
    if (mode == TLooseNumber::WholeOrFirst)
        return RunValue(first);
    // In "3 x 4.5" the first call left position behind "3", so this one yields "4.5".
    return RunValue(NextRun(normal, position));
}

QString FloatToSqlText(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, 14);
    const QString digits = QString::fromLatin1(buffer, result.ptr - buffer);
    // 12.5 arrives as "1.25000000000000e+01": the part before "e" is kept and the exponent 1 is
    // padded to "0001".
    const qsizetype e = digits.indexOf(QLatin1Char('e'));
    const int exponent = digits.mid(e + 1).toInt();
    // A negative zero gets the blank, not the minus.
    return QString(std::signbit(value) && value != 0.0 ? QLatin1Char('-') : QLatin1Char(' ')) + digits.left(e) +
           QLatin1Char('E') + (exponent < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
           QStringLiteral("%1").arg(std::abs(exponent), 4, 10, QLatin1Char('0'));
}
