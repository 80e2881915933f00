/*
 * Splits sample lines of three "|"-separated parts into what the mask dialog lists, and puts masks
 * together from their parts. ParseSampleMasks checks each line of a loaded file with
 * SampleLineMask, which SampleLineColumns also uses to format the sample, so both agree on where
 * the mask begins. RebuildMask takes a bare mask, not a sample line. The functions share no state
 * and can be called in any order.
 */
#include "library/controls/dialogs/MaskSamples.h"

#include "platform/base/AnsiCodec.h"
#include "platform/ui/controls/EditMask.h"

#include <QRegularExpression>

QStringList BuiltInSampleMasks()
{
    return {
        QStringLiteral("Телефон московский | 1550437 | !000-00-00;1;_"),
        QStringLiteral("Телефон федеральный | 4951550437 | !\\(999\\)\\-000-0000;1;_"),
        QStringLiteral("Телефон сотовый | 9131234567 | !000\\-000-0000;1;_"),
        QStringLiteral("Телефон томский | 651386 | !00-00-00;1;_"),
        QStringLiteral("Почтовый индекс | 634000 | !000000;1;_"),
        QStringLiteral("Дата | 011008 | !99/99/00;1;_"),
        QStringLiteral("Время без секунд | 1927 | !90:00;1;_"),
        QStringLiteral("Время полное | 192728 | !90:00:00;1;_"),
        QStringLiteral("Время с миллисекундами | 192728125 | !90:00:00.000;1;_"),
        QStringLiteral("Номер внутреннего паспорта | 6900123456 | !0000 000000;1;_"),
        QStringLiteral("Номер заграничного паспорта | 621234567 | !00 № 0000000;1;_"),
        QStringLiteral("ИНН (индивидуальный налоговый номер) | 70011122233 | !000 000 000 00;1;_"),
        QStringLiteral("КПП (под причины постановки на учёт) | 701234567 | !000 000 000;1;_"),
    };
}

QString SampleLineMask(const QString &line)
{
    const qsizetype first = line.indexOf(QLatin1Char('|'));
    const qsizetype second = first < 0 ? -1 : line.indexOf(QLatin1Char('|'), first + 1);
    if (second < 0)
        return QString();
    QString mask = line.mid(second + 1);
    // One space goes as part of the " | " separator; further spaces stay and count as mask text.
    if (mask.startsWith(QLatin1Char(' ')))
        mask.remove(0, 1);
    return mask;
}

QString RebuildMask(const QString &mask, const QString &blankText, bool saveLiterals)
{
    if (mask.isEmpty())
        return QString();
    // The mask's own blank has to be read from the full mask, since the tail that holds it is cut
    // off below. "!90:00;1;_" with blank text "*" and literals not saved becomes "!90:00;0;*".
    const QChar blank = blankText.isEmpty() ? MaskGetMaskBlank(mask) : blankText.front();
    QString proper = mask;
    const int separator = MaskGetFldSeparator(mask);
    if (separator >= 0)
        proper.truncate(separator);
    return proper + QLatin1Char(';') + QLatin1Char(saveLiterals ? '1' : '0') + QLatin1Char(';') + blank;
}

SampleColumns SampleLineColumns(const QString &line)
{
    SampleColumns columns;
    const qsizetype first = line.indexOf(QLatin1Char('|'));
    if (first < 0)
        return columns;
    columns.hasDescription = true;
    columns.description = line.left(first);
    // Steps over the bar and the space after it. In "Дата | 011008 | !99/99/00;1;_" the rest
    // starts at the digits and its bar is at 7, so the sample is the 6 characters "011008". The
    // lower limit of 0 matters because left() with a negative count returns the whole string.
    const QString rest = line.mid(first + 2);
    const qsizetype second = rest.indexOf(QLatin1Char('|'));
    if (second < 0)
        return columns;
    QString mask = SampleLineMask(line);
    // In a mask ending like ";1;_" the third character from the end is the save flag. The built-in
    // samples are written without literals, so the flag is set to 0 for the formatting; the line
    // itself keeps its flag.
    if (mask.size() >= 3)
        mask[mask.size() - 3] = QLatin1Char('0');
    columns.hasSample = true;
    columns.sample = FormatMaskText(mask, rest.left(std::max<qsizetype>(second - 1, 0)));
    return columns;
}

QStringList ParseSampleMasks(const QByteArray &bytes)
{
    static const QByteArray bom("\xEF\xBB\xBF");
    const QString text = bytes.startsWith(bom) ? QString::fromUtf8(bytes.mid(bom.size())) : AnsiToString(bytes);
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    lines.removeIf([](const QString &line) { return line.isEmpty(); });
    // One bad line rejects the whole file, so the caller gets no partial list. A line of blanks is
    // not empty and is rejected as well.
    for (const QString &line : lines)
        if (SampleLineMask(line).isEmpty())
            throw EInvalidOperation(QStringLiteral("Неверная маска"));
    return lines;
}
